#include "speller/dictionary.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Zeroed, or left as it comes for arrays that are written whole.
template <typename T>
std::unique_ptr<T[]> Allocate(size_t count)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}
template <typename T>
std::unique_ptr<T[]> AllocateUnset(size_t count)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

uint64_t Slot(uint64_t hash, uint32_t start, int length)
{
    return (hash & 0xFFFFFF0000000000ull) | (static_cast<uint64_t>(length) << 32) | start;
}

// Strings are hashed as polynomials in HASH_BASE (Horner's rule, modulo
// 2^64), so the hash of a string with one letter left out follows from its
// prefix and suffix hashes in constant time; Mix spreads the bits.
constexpr uint64_t HASH_BASE = 0x100000001B3ull;

uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t Polynomial(const LetterCode* codes, int length)
{
    uint64_t h = 0;
    for (int i = 0; i < length; ++i) h = h * HASH_BASE + codes[i];
    return h;
}

uint64_t Hash(const LetterCode* codes, int length) { return Mix(Polynomial(codes, length) + static_cast<uint64_t>(length)); }

// Calls `visit` with the hash of `codes` and of each distinct string that
// lacks one of its letters (deleting either of two equal neighbours gives the
// same string, so only the first counts).
template <typename Visit>
void ForEachDeletion(const LetterCode* codes, int length, Visit visit)
{
    uint64_t prefix[Dictionary::WORD_MAX + Dictionary::EDITS_MAX + 2];
    uint64_t suffix[Dictionary::WORD_MAX + Dictionary::EDITS_MAX + 2];
    uint64_t power[Dictionary::WORD_MAX + Dictionary::EDITS_MAX + 2];
    prefix[0] = 0;
    power[0] = 1;
    for (int i = 0; i < length; ++i) {
        prefix[i + 1] = prefix[i] * HASH_BASE + codes[i];
        power[i + 1] = power[i] * HASH_BASE;
    }
    suffix[length] = 0;
    for (int i = length - 1; i >= 0; --i) suffix[i] = codes[i] * power[length - 1 - i] + suffix[i + 1];
    visit(Mix(prefix[length] + static_cast<uint64_t>(length)));
    for (int i = 0; i < length; ++i) {
        if (i > 0 && codes[i] == codes[i - 1]) continue;
        const uint64_t without = prefix[i] * power[length - 1 - i] + suffix[i + 1];
        visit(Mix(without + static_cast<uint64_t>(length - 1)));
    }
}

// Letters that writers of Uyghur mix up: the vowel pairs of vowel harmony,
// the back and front consonants, and near homophones. Swapping one for the
// other costs half an edit when suggestions are ranked.
struct ConfusedLetters {
    bool pair[LETTER_CODE_COUNT + 1][LETTER_CODE_COUNT + 1] = {};
    constexpr ConfusedLetters()
    {
        // By letter index: a-e, o-u, o-ö, u-ü, ö-ü, é-i, i-y, x-h, q-k, gh-g, n-ng, z-zh, s-sh.
        const int pairs[][2] = {{1, 2},   {25, 26}, {25, 27}, {26, 28}, {27, 28}, {30, 31}, {31, 32},
                                {8, 24},  {17, 18}, {15, 19}, {23, 20}, {11, 12}, {13, 14}};
        for (const auto& p : pairs) {
            pair[p[0] + 1][p[1] + 1] = true;
            pair[p[1] + 1][p[0] + 1] = true;
        }
    }
};
constexpr ConfusedLetters CONFUSED;

// Optimal-string-alignment distance (insertions, deletions, substitutions and
// swaps of neighbours), each edit costing `cost(a, b)` for a substitution of
// a by b and `unit` otherwise; stops early above `limit`.
template <typename SubstitutionCost>
int AlignmentDistance(const LetterCode* a, int n, const LetterCode* b, int m, int unit, int limit,
                      SubstitutionCost cost)
{
    constexpr int SIDE = Dictionary::WORD_MAX + Dictionary::EDITS_MAX + 2;
    int rows[3][SIDE];
    int* before = rows[0];
    int* previous = rows[1];
    int* current = rows[2];
    for (int j = 0; j <= m; ++j) previous[j] = j * unit;
    for (int i = 1; i <= n; ++i) {
        current[0] = i * unit;
        int rowBest = current[0];
        for (int j = 1; j <= m; ++j) {
            const int substitution = a[i - 1] == b[j - 1] ? 0 : cost(a[i - 1], b[j - 1]);
            int d = std::min({previous[j] + unit, current[j - 1] + unit, previous[j - 1] + substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2])
                d = std::min(d, before[j - 2] + unit);
            current[j] = d;
            rowBest = std::min(rowBest, d);
        }
        if (rowBest > limit) return limit + 1;
        int* recycled = before;
        before = previous;
        previous = current;
        current = recycled;
    }
    return previous[m];
}

// Bounds the candidates of one search; when they fill it, the better half is kept.
constexpr int CANDIDATES_MAX = 4096;

bool Better(const Dictionary::Suggestion& a, const Dictionary::Suggestion& b, const Dictionary& dictionary,
            int queryLength)
{
    if (a.cost != b.cost) return a.cost < b.cost;
    if (a.edits != b.edits) return a.edits < b.edits;
    const int da = std::abs(dictionary.WordLength(a.word) - queryLength);
    const int db = std::abs(dictionary.WordLength(b.word) - queryLength);
    if (da != db) return da < db;
    return a.word < b.word;
}

}  // namespace

void Dictionary::Clear()
{
    *this = Dictionary();
}

bool Dictionary::Load(const char* bytes, size_t size)
{
    Clear();
    if (!bytes || size == 0 || size > 0x7FFFFFFF) return false;
    uint32_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += bytes[i] == '\n';
    letters = AllocateUnset<LetterCode>(size / 2 + 1);
    offsets = AllocateUnset<uint32_t>(lines + 1);
    uint64_t capacity = 16;
    while (capacity < 2 * static_cast<uint64_t>(lines)) capacity *= 2;
    if (capacity <= 0xFFFFFFFFu && capacity <= SIZE_MAX / sizeof(uint64_t))
        slots = Allocate<uint64_t>(static_cast<size_t>(capacity));
    if (!letters || !offsets || !slots) {
        Clear();
        return false;
    }
    slotMask = static_cast<uint32_t>(capacity - 1);

    uint32_t used = 0;
    offsets[0] = 0;
    const char* end = bytes + size;
    for (const char* line = bytes; line < end;) {
        const char* next = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
        const char* stop = next ? next : end;
        const char* last = stop > line && stop[-1] == '\r' ? stop - 1 : stop;
        if (line == last || *line == '#') {
            line = next ? next + 1 : end;
            continue;
        }
        // A line of UTF-8 base letters: each is two bytes, D8..DB then 80..BF.
        int length = 0;
        bool ok = true;
        for (const char* p = line; ok && p < last; p += 2) {
            const auto b0 = static_cast<unsigned char>(p[0]);
            const auto b1 = p + 1 < last ? static_cast<unsigned char>(p[1]) : 0;
            const LetterCode code = b0 >= 0xD8 && b0 <= 0xDB && (b1 & 0xC0) == 0x80
                                        ? CodeOfBaseLetter(static_cast<wchar_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F)))
                                        : 0;
            if (!code || length == WORD_MAX) ok = false;
            else letters[used + length++] = code;
        }
        if (ok && !Contains(letters.get() + used, length)) {
            offsets[wordCount + 1] = used + length;
            const uint64_t h = Hash(letters.get() + used, length);
            uint32_t slot = static_cast<uint32_t>(h) & slotMask;
            while (slots[slot]) slot = (slot + 1) & slotMask;
            slots[slot] = Slot(h, used, length);
            ++wordCount;
            used += length;
        } else if (!ok) {
            ++skippedLines;
        }
        line = next ? next + 1 : end;
    }
    if (wordCount == 0) {
        Clear();
        return false;
    }
    return true;
}

bool Dictionary::BuildIndex()
{
    const uint64_t total = wordCount + static_cast<uint64_t>(offsets[wordCount]);
    while ((uint64_t{1} << wordBits) < wordCount) ++wordBits;
    // At least 8 bits of hash beside the word index.
    if (wordBits > 24 || total > 0xFFFFFFFFu) return false;
    int bits = 4;
    while ((uint64_t{1} << (bits + 1)) < total) ++bits;  // about two entries a bucket
    const uint32_t buckets = uint32_t{1} << bits;
    bucketShift = 64 - bits;
    bucketStart = Allocate<uint32_t>(buckets + 1);
    entries = AllocateUnset<uint32_t>(total);
    if (!bucketStart || !entries) return false;

    // Counting sort by bucket: count into the next bucket's start, sum up,
    // place each entry at its bucket's running start, then shift the starts
    // back by one bucket.
    const uint32_t wordMask = (uint32_t{1} << wordBits) - 1;
    for (uint32_t w = 0; w < wordCount; ++w)
        ForEachDeletion(Word(w), WordLength(w), [&](uint64_t h) { ++bucketStart[(h >> bucketShift) + 1]; });
    for (uint32_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
    for (uint32_t w = 0; w < wordCount; ++w) {
        ForEachDeletion(Word(w), WordLength(w), [&](uint64_t h) {
            entries[bucketStart[h >> bucketShift]++] = (static_cast<uint32_t>(h) & ~wordMask) | w;
        });
    }
    for (uint32_t b = buckets; b > 0; --b) bucketStart[b] = bucketStart[b - 1];
    bucketStart[0] = 0;
    return true;
}

bool Dictionary::Contains(const LetterCode* codes, int length) const
{
    if (!slots || length <= 0 || length > WORD_MAX) return false;
    const uint64_t h = Hash(codes, length);
    const uint64_t key = Slot(h, 0, length) & 0xFFFFFFFF00000000ull;
    for (uint32_t slot = static_cast<uint32_t>(h) & slotMask; slots[slot]; slot = (slot + 1) & slotMask) {
        const uint64_t entry = slots[slot];
        if ((entry & 0xFFFFFFFF00000000ull) != key) continue;
        const uint32_t start = static_cast<uint32_t>(entry);
        if (std::memcmp(letters.get() + start, codes, static_cast<size_t>(length)) == 0) return true;
    }
    return false;
}

void Dictionary::Probe(const LetterCode* variant, int variantLength)
{
    const uint32_t wordMask = (uint32_t{1} << wordBits) - 1;
    ForEachDeletion(variant, variantLength, [&](uint64_t h) {
        const uint32_t bucket = static_cast<uint32_t>(h >> bucketShift);
        const uint32_t key = static_cast<uint32_t>(h) & ~wordMask;
        for (uint32_t e = bucketStart[bucket]; e < bucketStart[bucket + 1]; ++e)
            if ((entries[e] & ~wordMask) == key) ConsiderCandidate(entries[e] & wordMask);
    });
}

void Dictionary::ConsiderCandidate(uint32_t word)
{
    if (seen[word] == stamp) return;
    seen[word] = stamp;
    const LetterCode* w = Word(word);
    const int n = WordLength(word);
    const int edits = AlignmentDistance(query, queryLength, w, n, 1, EDITS_MAX, [](LetterCode, LetterCode) { return 1; });
    if (edits == 0 || edits > EDITS_MAX) return;
    const int cost = AlignmentDistance(query, queryLength, w, n, 2, 2 * EDITS_MAX,
                                       [](LetterCode a, LetterCode b) { return CONFUSED.pair[a][b] ? 1 : 2; });
    if (foundCount == foundCapacity) {
        const int keep = foundCapacity / 2;
        std::partial_sort(found, found + keep, found + foundCount, [&](const Suggestion& a, const Suggestion& b) {
            return Better(a, b, *this, queryLength);
        });
        foundCount = keep;
    }
    found[foundCount++] = Suggestion{word, edits, cost};
}

int Dictionary::Suggest(const LetterCode* codes, int length, Suggestion* out, int limit)
{
    if (!Loaded() || !codes || length <= 0 || length > WORD_MAX || limit <= 0) return 0;
    // The index serves suggestions only: built when the first is asked for,
    // so that a check that finds every word pays nothing for it.
    if (!entries && !BuildIndex()) return 0;
    std::unique_ptr<Suggestion[]> candidates(new (std::nothrow) Suggestion[CANDIDATES_MAX]);
    if (!seen) seen = Allocate<uint32_t>(wordCount);
    if (!candidates || !seen) return 0;
    if (++stamp == 0) {
        std::memset(seen.get(), 0, wordCount * sizeof(uint32_t));
        stamp = 1;
    }
    query = codes;
    queryLength = length;
    found = candidates.get();
    foundCount = 0;
    foundCapacity = CANDIDATES_MAX;

    // A word within two edits of the query is within one edit of some string
    // within one edit of the query: the index answers the second step.
    LetterCode s[WORD_MAX + EDITS_MAX + 2];
    Probe(codes, length);
    for (int i = 0; i < length; ++i) {  // deletions
        std::memcpy(s, codes, static_cast<size_t>(i));
        std::memcpy(s + i, codes + i + 1, static_cast<size_t>(length - i - 1));
        Probe(s, length - 1);
    }
    std::memcpy(s, codes, static_cast<size_t>(length));
    for (int i = 0; i + 1 < length; ++i) {  // swaps of neighbours
        if (s[i] == s[i + 1]) continue;
        std::swap(s[i], s[i + 1]);
        Probe(s, length);
        std::swap(s[i], s[i + 1]);
    }
    for (int i = 0; i < length; ++i) {  // substitutions
        const LetterCode original = s[i];
        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
            if (c == original) continue;
            s[i] = c;
            Probe(s, length);
        }
        s[i] = original;
    }
    for (int i = 0; i <= length; ++i) {  // insertions
        std::memcpy(s, codes, static_cast<size_t>(i));
        std::memcpy(s + i + 1, codes + i, static_cast<size_t>(length - i));
        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
            s[i] = c;
            Probe(s, length + 1);
        }
    }

    const int n = std::min(limit, foundCount);
    std::partial_sort(found, found + n, found + foundCount,
                      [&](const Suggestion& a, const Suggestion& b) { return Better(a, b, *this, queryLength); });
    std::copy(found, found + n, out);
    found = nullptr;
    query = nullptr;
    return n;
}
