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

    bool Inside() const { return depth > 0; }

private:
    int depth = 0;
};

// For loops that keep "<" and ">" out of their common path: copies the tag
// that opens at p, nested tags included, through its closing ">" or up to the
// NUL, and returns where the text goes on. The same as passing each
// character through TagDepth::Skips from depth 0 until it says no.
inline const wchar_t* CopyTag(const wchar_t* p, wchar_t*& out)
{
    int depth = 0;
    do {
        const wchar_t ch = *p++;
        if (ch == L'<')
            ++depth;
        else if (ch == L'>')
            --depth;
        *out++ = ch;
    } while (depth > 0 && *p);
    return p;
}

// True for the two characters that open and close tags.
inline bool IsTagBracket(wchar_t ch) { return ch == L'<' || ch == L'>'; }
