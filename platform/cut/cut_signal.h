// The fitter utility library's view of the signal an input terminal carries: its driving output
// terminal, or the constant it is tied to, and whether the terminal inverts it.
#pragma once

class CDB_ATOM_ITERM;

class CUT_SIGNAL {
public:
    explicit CUT_SIGNAL(const CDB_ATOM_ITERM* iterm) : m_iterm(iterm) {}
    // Both terminals exist and read the same driver, or the same constant, at the same polarity.
    bool is_equal_to(const CUT_SIGNAL& other) const;

private:
    const CDB_ATOM_ITERM* m_iterm;
};
