// Preprocessor helpers that turn a catalogue row's argument kinds, written (s, d, ...),
// into a factory's parameter list, the arguments it hands to the message system and the
// kinds as text. Argument k is named a<k>.
#pragma once

#include <string>

#define HSSI_MSG_CAT_I(a, b) a##b
#define HSSI_MSG_CAT(a, b) HSSI_MSG_CAT_I(a, b)

// The number of arguments, 0 to 8.
#define HSSI_MSG_COUNT(...) HSSI_MSG_COUNT_I(__VA_ARGS__ __VA_OPT__(, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define HSSI_MSG_COUNT_I(_1, _2, _3, _4, _5, _6, _7, _8, N, ...) N

// m(kind, number) for every kind, joined by sep().
#define HSSI_MSG_MAP(m, sep, ...)                                                                                      \
    HSSI_MSG_CAT(HSSI_MSG_MAP_, HSSI_MSG_COUNT(__VA_ARGS__))(m, sep __VA_OPT__(, ) __VA_ARGS__)
#define HSSI_MSG_MAP_0(m, sep)
#define HSSI_MSG_MAP_1(m, sep, k1) m(k1, 1)
#define HSSI_MSG_MAP_2(m, sep, k1, k2) HSSI_MSG_MAP_1(m, sep, k1) sep() m(k2, 2)
#define HSSI_MSG_MAP_3(m, sep, k1, k2, k3) HSSI_MSG_MAP_2(m, sep, k1, k2) sep() m(k3, 3)
#define HSSI_MSG_MAP_4(m, sep, k1, k2, k3, k4) HSSI_MSG_MAP_3(m, sep, k1, k2, k3) sep() m(k4, 4)
#define HSSI_MSG_MAP_5(m, sep, k1, k2, k3, k4, k5) HSSI_MSG_MAP_4(m, sep, k1, k2, k3, k4) sep() m(k5, 5)
#define HSSI_MSG_MAP_6(m, sep, k1, k2, k3, k4, k5, k6) HSSI_MSG_MAP_5(m, sep, k1, k2, k3, k4, k5) sep() m(k6, 6)
#define HSSI_MSG_MAP_7(m, sep, k1, k2, k3, k4, k5, k6, k7) HSSI_MSG_MAP_6(m, sep, k1, k2, k3, k4, k5, k6) sep() m(k7, 7)
#define HSSI_MSG_MAP_8(m, sep, k1, k2, k3, k4, k5, k6, k7, k8)                                                         \
    HSSI_MSG_MAP_7(m, sep, k1, k2, k3, k4, k5, k6, k7) sep() m(k8, 8)

#define HSSI_MSG_COMMA() ,
#define HSSI_MSG_NOTHING()

// A string argument is read through a reference; the message system gets its characters.
#define HSSI_MSG_TYPE_s const std::string&
#define HSSI_MSG_TYPE_d int
#define HSSI_MSG_VALUE_s(name) (name).c_str()
#define HSSI_MSG_VALUE_d(name) (name)

#define HSSI_MSG_PARAM(kind, n) HSSI_MSG_TYPE_##kind a##n
#define HSSI_MSG_VALUE(kind, n) , HSSI_MSG_VALUE_##kind(a##n)
#define HSSI_MSG_KIND(kind, n) #kind

// (s, d) → const std::string& a1, int a2
#define HSSI_MSG_PARAMS(...) HSSI_MSG_MAP(HSSI_MSG_PARAM, HSSI_MSG_COMMA, __VA_ARGS__)
// (s, d) → , a1.c_str(), a2
#define HSSI_MSG_VALUES(...) HSSI_MSG_MAP(HSSI_MSG_VALUE, HSSI_MSG_NOTHING, __VA_ARGS__)
// (s, d) → "sd"
#define HSSI_MSG_KINDS(...) "" HSSI_MSG_MAP(HSSI_MSG_KIND, HSSI_MSG_NOTHING, __VA_ARGS__)

// The message class of a severity letter.
#define HSSI_MSG_CLASS_E MSG_E
#define HSSI_MSG_CLASS_W MSG_W
#define HSSI_MSG_CLASS_I MSG_I
