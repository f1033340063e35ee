#pragma once
#include <cstdint>
#include <cstring>

// The loop that the table-driven converters share. Each code unit has an
// action, looked up at once; the converter's state is a set of bits, and an
// action lists in `reads` the bits that it cannot ignore. While the state has
// none of them, the loop writes what the action writes and the state becomes
// the action's `next`, with no branch but the loop's own. Everything else,
// the NUL among it, goes to the converter's slow path, one character at a
// time: so the common path of a converter costs a few instructions a
// character, whatever its rules.
//
// A converter keeps one bit of its state always set (`next` of every action
// holds it, as must every state its slow path returns) and gives that bit to
// the characters that must always take the slow path.

// Where a pass stands: the next character to read, where it writes, the
// action table for the next character and the state.
template <typename Action>
struct LetterCursor {
    const wchar_t* p;
    wchar_t* out;
    const Action* actions;
    uint8_t state;
};

// Runs `pass` from `at` to the NUL, which it writes. The pass gives
//   Action                  its action type: `reads`, `next` and
//                           `wchar_t* Write(wchar_t* out, uint8_t state) const`
//   const Action* common    the table the loop returns to after each character
//   LetterCursor Slow(LetterCursor) const
//                           takes one character or more off the slow path and
//                           says where the loop goes on; at the NUL, a null `p`.
template <typename Pass>
void RunLetterPass(const Pass& pass, LetterCursor<typename Pass::Action> at)
{
    const typename Pass::Action* const common = pass.common;
    for (;;) {
        const typename Pass::Action& action = at.actions[static_cast<unsigned short>(*at.p)];
        if (__builtin_expect(action.reads & at.state, 0)) {
            at = pass.Slow(at);
            if (!at.p) break;
            continue;
        }
        at.out = action.Write(at.out, at.state);
        at.state = action.next;
        at.actions = common;
        ++at.p;
    }
    *at.out = 0;
}

// The action of most converters: one or two characters, in eight bytes.
struct SpellingAction {
    wchar_t text[2];
    uint8_t length;
    uint8_t reads;
    uint8_t next;

    // Both characters are written even for a spelling of one letter, so that
    // the loop does not branch on the length: the next character or the NUL
    // overwrites the second. There is room, as long as the text so far holds
    // at most two characters per source character.
    wchar_t* Write(wchar_t* out, uint8_t) const
    {
        std::memcpy(out, text, sizeof text);
        return out + length;
    }
};
static_assert(sizeof(SpellingAction) == 8, "one load per character");
