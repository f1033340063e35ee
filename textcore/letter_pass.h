#pragma once
#include <cstdint>
#include <cstring>

// The loop that the table-driven converters share. Each code unit has an
// action, looked up at once; the converter's state is a set of bits, and an
// action lists in `reads` the bits that it cannot ignore. While the state has
// none of them, the loop writes what the action writes and the state becomes
// the action's `next`, with no branch but the loop's own. Everything else,
// the NUL among it, goes to the converter's slow path: so the common path of
// a converter costs a few instructions a character, whatever its rules.
//
// A converter keeps one bit of its state always set (`next` of every action
// holds it, as must every state its slow path returns) and gives that bit to
// the characters that must always take the slow path; a state bit that every
// action reads sends the next character there, whatever it is.

// Where a pass stands: the next character to read, where it writes, and
// the state.
struct LetterCursor {
    const wchar_t* p;
    wchar_t* out;
    uint8_t state;
};

// Runs `pass` from `at` to the NUL, which it writes. The pass gives
//   Action                  its action type: `reads`, `next` and
//                           `wchar_t* Write(wchar_t* out, uint8_t state) const`
//   const Action* Common() const
//                           the action of every code unit
//   LetterCursor Slow(LetterCursor, const Action&) const
//                           takes the character at the cursor, of that common
//                           action, and maybe more, off the slow path and says
//                           where the loop goes on; at the NUL, a null `p`.
// Two characters a round: the second is read only when the first was no NUL.
template <typename Pass>
void RunLetterPass(const Pass& pass, LetterCursor at)
{
    const typename Pass::Action* const common = pass.Common();
    for (;;) {
        const typename Pass::Action& first = common[static_cast<unsigned short>(at.p[0])];
        if (__builtin_expect(first.reads & at.state, 0)) {
            at = pass.Slow(at, first);
            if (!at.p) break;
            continue;
        }
        at.out = first.Write(at.out, at.state);
        at.state = first.next;
        const typename Pass::Action& second = common[static_cast<unsigned short>(at.p[1])];
        if (__builtin_expect(second.reads & at.state, 0)) {
            ++at.p;
            at = pass.Slow(at, second);
            if (!at.p) break;
            continue;
        }
        at.out = second.Write(at.out, at.state);
        at.state = second.next;
        at.p += 2;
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

// A converter's actions for every code unit, and beside them its actions for
// a character that starts a sentence, in one array: the slow path finds the
// second at a fixed distance from the first, at no cost to the loop. Build
// one as a function-local static.
template <typename Action>
class SentenceActions {
public:
    template <typename InSentence, typename AtStart>
    SentenceActions(InSentence inSentenceOf, AtStart atStartOf)
    {
        for (unsigned c = 0; c < 65536; ++c) {
            actions[c] = inSentenceOf(static_cast<wchar_t>(c));
            actions[65536 + c] = atStartOf(static_cast<wchar_t>(c));
        }
    }

    const Action* InSentence() const { return actions; }

    // The action of the same code unit where a sentence starts.
    static const Action& AtSentenceStart(const Action& inSentence) { return (&inSentence)[65536]; }

private:
    Action actions[2 * 65536];
};
