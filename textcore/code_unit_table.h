#pragma once

// A function of one code unit, evaluated once for all 65536 of them, so that a
// converter's inner loop spends one look-up per character instead of a call
// and a chain of range tests. Build one as a function-local static: it is
// filled on first use and read only afterwards, and its entries live in the
// program's static storage, so making it cannot run out of memory.
template <typename T>
class CodeUnitTable {
public:
    template <typename F>
    explicit CodeUnitTable(F f)
    {
        for (unsigned c = 0; c < 65536; ++c) values[c] = f(static_cast<wchar_t>(c));
    }

    // By reference: a copy of a record would go through the stack, whose
    // narrow reloads cannot always take the value from the wide store.
    const T& operator[](wchar_t c) const { return values[static_cast<unsigned short>(c)]; }

private:
    T values[65536];
};
