#pragma once

// Mark-up between "<" and ">" passes the converters unchanged. Tags may nest;
// a stray ">" leaves the depth at 0.
class TagDepth {
public:
    // True when ch is a tag bracket or stands inside a tag, and is to be copied.
    bool Skips(wchar_t ch)
    {
        if (ch == L'<') {
            ++depth;
            return true;
        }
        if (ch == L'>') {
            if (depth > 0) --depth;
            return true;
        }
        return depth > 0;
    }

private:
    int depth = 0;
};
