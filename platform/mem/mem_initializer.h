// The suite's memory accounting: while a MEM_INITIALIZER lives, allocations of the
// library that created it are attributed to its tag (read back through mem_initializer_testing.h).
#pragma once

#include <string>
#include <vector>

class MEM_INITIALIZER {
public:
    explicit MEM_INITIALIZER(const char* tag);
    ~MEM_INITIALIZER();
    MEM_INITIALIZER(const MEM_INITIALIZER&) = delete;
    MEM_INITIALIZER& operator=(const MEM_INITIALIZER&) = delete;

private:
    std::string m_tag;
};
