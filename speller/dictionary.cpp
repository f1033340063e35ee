#include "speller/dictionary.h"

#include "speller/slip_costs.h"
#include "speller/one_edit.h"
#include "speller/word_forms.h"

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

// Calls `visit` with the hash and the length of `codes` (when `whole`) and
// of each distinct string that lacks one of its letters (deleting either of
// two equal neighbours gives the same string, so only the first counts).
template <typename Visit>
void ForEachDeletion(const LetterCode* codes, int length, bool whole, Visit visit)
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
    if (whole) visit(Mix(prefix[length] + static_cast<uint64_t>(length)), length);
    for (int i = 0; i < length; ++i) {
        if (i > 0 && codes[i] == codes[i - 1]) continue;
        const uint64_t without = prefix[i] * power[length - 1 - i] + suffix[i + 1];
        visit(Mix(without + static_cast<uint64_t>(length - 1)), length - 1);
    }
}

// True when `b` is one edit from `a`: a letter left out or put in, one
// written for another, or two unlike neighbours swapped (EditDistance 1),
// found by comparing the two from both ends.
bool IsOneEditApart(const LetterCode* a, int n, const LetterCode* b, int m)
{
    if (n < m) {
        std::swap(a, b);
        std::swap(n, m);
    }
    if (n - m > 1) return false;
    int head = 0;
    while (head < m && a[head] == b[head]) ++head;
    if (n != m) return std::memcmp(a + head + 1, b + head, static_cast<size_t>(m - head)) == 0;
    if (head == n) return false;  // the same string
    int tail = n - 1;
    while (a[tail] == b[tail]) --tail;
    return tail == head || (tail == head + 1 && a[head] == b[tail] && a[tail] == b[head]);
}

// Optimal-string-alignment distance in edits (insertions, deletions,
// substitutions and swaps of neighbours); stops early above `limit`.
int EditDistance(const LetterCode* a, int n, const LetterCode* b, int m, int limit)
{
    constexpr int SIDE = Dictionary::WORD_MAX + Dictionary::EDITS_MAX + 2;
    int rows[3][SIDE];
    int* before = rows[0];
    int* previous = rows[1];
    int* current = rows[2];
    for (int j = 0; j <= m; ++j) previous[j] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int rowBest = current[0];
        for (int j = 1; j <= m; ++j) {
            int d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2])
                d = std::min(d, before[j - 2] + 1);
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
    if (a.edits != b.edits) return a.edits < b.edits;
    if (a.cost != b.cost) return a.cost < b.cost;
    const uint32_t fa = dictionary.FormsKnown(a.word), fb = dictionary.FormsKnown(b.word);
    if (fa != fb) return fa > fb;
    const bool ha = slip::IsHarmonic(dictionary.Word(a.word), dictionary.WordLength(a.word));
    const bool hb = slip::IsHarmonic(dictionary.Word(b.word), dictionary.WordLength(b.word));
    if (ha != hb) return ha;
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
    for (size_t i = 0; i < size; ++i) lines += bytes[i] == '\n' || bytes[i] == '\r';
    letters = AllocateUnset<LetterCode>(size / 2 + 1);
    offsets = AllocateUnset<uint32_t>(lines + 1);
    flags = Allocate<uint8_t>(lines);
    forms = Allocate<uint16_t>(lines);
    uint64_t capacity = 16;
    while (capacity < 2 * static_cast<uint64_t>(lines)) capacity *= 2;
    if (capacity <= 0xFFFFFFFFu && capacity <= SIZE_MAX / sizeof(uint64_t))
        slots = Allocate<uint64_t>(static_cast<size_t>(capacity));
    if (!letters || !offsets || !slots || !flags || !forms) {
        Clear();
        return false;
    }
    slotMask = static_cast<uint32_t>(capacity - 1);

    uint32_t used = 0;
    offsets[0] = 0;
    const char* end = bytes + size;
    for (const char* line = bytes; line < end;) {
        const char* stop = line;
        while (stop < end && *stop != '\n' && *stop != '\r') ++stop;
        const char* next = stop < end ? stop + 1 : end;
        if (line == stop || *line == '#') {
            line = next;
            continue;
        }
        const char* tab = static_cast<const char*>(std::memchr(line, '\t', static_cast<size_t>(stop - line)));
        const char* last = tab ? tab : stop;
        // A line of UTF-8 base letters: each is two bytes, D8..DB then 80..BF.
        int length = 0;
        bool ok = line < last;
        for (const char* p = line; ok && p < last; p += 2) {
            const auto b0 = static_cast<unsigned char>(p[0]);
            const auto b1 = p + 1 < last ? static_cast<unsigned char>(p[1]) : 0;
            const LetterCode code = b0 >= 0xD8 && b0 <= 0xDB && (b1 & 0xC0) == 0x80
                                        ? CodeOfBaseLetter(static_cast<wchar_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F)))
                                        : 0;
            if (!code || length == WORD_MAX) ok = false;
            else letters[used + length++] = code;
        }
        // After the tab: the measure, then the kinds.
        uint32_t measure = 0;
        uint8_t kinds = 0;
        for (const char* p = tab ? tab + 1 : stop; ok && p < stop; ++p) {
            if (*p >= '0' && *p <= '9' && !kinds) measure = std::min<uint32_t>(measure * 10 + static_cast<uint32_t>(*p - '0'), 0xFFFF);
            else if (*p == 'n') kinds |= word_forms::NOUN;
            else if (*p == 'v') kinds |= word_forms::VERB;
            else if (*p == 'b') kinds |= word_forms::BACK;
            else if (*p == 'f') kinds |= word_forms::FRONT;
            else ok = false;
        }
        if (ok && !Contains(letters.get() + used, length)) {
            offsets[wordCount + 1] = used + length;
            flags[wordCount] = kinds;
            forms[wordCount] = static_cast<uint16_t>(measure);
            const uint64_t h = Hash(letters.get() + used, length);
            uint32_t slot = static_cast<uint32_t>(h) & slotMask;
            while (slots[slot]) slot = (slot + 1) & slotMask;
            slots[slot] = Slot(h, used, length);
            ++wordCount;
            used += length;
        } else if (!ok) {
            ++skippedLines;
        }
        line = next;
    }
    if (wordCount == 0) {
        Clear();
        return false;
    }
    return true;
}

bool Dictionary::MakeParts(int shortest, int longest)
{
    if (!byLength) {
        // The words by length, by a counting sort over the lengths.
        byLength = AllocateUnset<uint32_t>(wordCount);
        if (!byLength) return false;
        while ((uint64_t{1} << wordBits) < wordCount) ++wordBits;
        uint32_t count[WORD_MAX + 2] = {};
        for (uint32_t w = 0; w < wordCount; ++w) ++count[WordLength(w)];
        lengthStart[0] = 0;
        for (int n = 0; n <= WORD_MAX; ++n) lengthStart[n + 1] = lengthStart[n] + count[n];
        uint32_t next[WORD_MAX + 1];
        std::copy(lengthStart, lengthStart + WORD_MAX + 1, next);
        for (uint32_t w = 0; w < wordCount; ++w) byLength[next[WordLength(w)]++] = w;
    }
    for (int s = std::max(0, shortest); s <= std::min(WORD_MAX, longest); ++s)
        if (!parts[s].made && !MakePart(s)) return false;
    return true;
}

bool Dictionary::MakePart(int stringLength)
{
    IndexPart& part = parts[stringLength];
    const uint32_t* shorter = byLength.get() + lengthStart[stringLength];
    const uint32_t shorterCount = lengthStart[stringLength + 1] - lengthStart[stringLength];
    const uint32_t* longer = stringLength < WORD_MAX ? byLength.get() + lengthStart[stringLength + 1] : nullptr;
    const uint32_t longerCount = longer ? lengthStart[stringLength + 2] - lengthStart[stringLength + 1] : 0;
    const uint64_t total = shorterCount + static_cast<uint64_t>(longerCount) * static_cast<uint64_t>(stringLength + 1);
    // At least 8 bits of hash beside the word index.
    if (wordBits > 24 || total > 0xFFFFFFFFu) return false;
    int bits = 1;
    while ((uint64_t{1} << (bits + 1)) < total) ++bits;  // about two entries a bucket
    const uint32_t buckets = uint32_t{1} << bits;
    part.bucketShift = 64 - bits;
    part.bucketStart = Allocate<uint32_t>(buckets + 1);
    part.entries = AllocateUnset<uint32_t>(static_cast<size_t>(total) + 1);
    if (!part.bucketStart || !part.entries) return false;

    // The hashes of a word of this length, or of each distinct deletion of a
    // word one longer (deleting either of two equal neighbours gives the
    // same string, so only the first counts).
    auto forEachString = [&](auto visit) {
        for (uint32_t k = 0; k < shorterCount; ++k) visit(Hash(Word(shorter[k]), stringLength), shorter[k]);
        for (uint32_t k = 0; k < longerCount; ++k) {
            const uint32_t w = longer[k];
            ForEachDeletion(Word(w), stringLength + 1, false, [&](uint64_t h, int) { visit(h, w); });
        }
    };
    // Counting sort by bucket: count into the next bucket's start, sum up,
    // place each entry at its bucket's running start, then shift the starts
    // back by one bucket.
    const uint32_t wordMask = (uint32_t{1} << wordBits) - 1;
    const int shift = part.bucketShift;
    uint32_t* start = part.bucketStart.get();
    uint32_t* entries = part.entries.get();
    forEachString([&](uint64_t h, uint32_t) { ++start[(h >> shift) + 1]; });
    for (uint32_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    forEachString([&](uint64_t h, uint32_t w) { entries[start[h >> shift]++] = (static_cast<uint32_t>(h) & ~wordMask) | w; });
    for (uint32_t b = buckets; b > 0; --b) start[b] = start[b - 1];
    start[0] = 0;
    part.made = true;
    return true;
}

const LetterCode* Dictionary::Locate(const LetterCode* codes, int length) const
{
    if (!slots || length <= 0 || length > WORD_MAX) return nullptr;
    const uint64_t h = Hash(codes, length);
    const uint64_t key = Slot(h, 0, length) & 0xFFFFFFFF00000000ull;
    for (uint32_t slot = static_cast<uint32_t>(h) & slotMask; slots[slot]; slot = (slot + 1) & slotMask) {
        const uint64_t entry = slots[slot];
        if ((entry & 0xFFFFFFFF00000000ull) != key) continue;
        const uint32_t start = static_cast<uint32_t>(entry);
        if (std::memcmp(letters.get() + start, codes, static_cast<size_t>(length)) == 0) return letters.get() + start;
    }
    return nullptr;
}

int64_t Dictionary::Find(const LetterCode* codes, int length) const
{
    const LetterCode* found = Locate(codes, length);
    if (!found) return -1;
    // The index of the word that starts there.
    const uint32_t start = static_cast<uint32_t>(found - letters.get());
    const uint32_t* at = std::upper_bound(offsets.get(), offsets.get() + wordCount + 1, start);
    return static_cast<int64_t>(at - offsets.get()) - 1;
}

// Calls visit(word) for each index entry whose string shares its hash with
// `codes` or with one of its one-letter deletions. Among them is every word
// one edit from `codes`, since such a word is a deletion of it, has it as a
// deletion or shares a deletion with it; the caller sorts out the farther
// words and those of colliding hashes. A word may come more than once. The
// parts for `length` and `length` - 1 must be made.
template <typename Visit>
void Dictionary::ForEachIndexedNear(const LetterCode* codes, int length, Visit visit) const
{
    // The index is far larger than the caches and the lookups do not depend
    // on each other: every bucket is asked of memory before any is read,
    // then every run of entries, so that their fetches overlap.
    struct Lookup {
        const IndexPart* part;
        uint32_t bucket;
        uint32_t key;
        uint32_t first;
        uint32_t end;
    };
    Lookup lookups[WORD_MAX + EDITS_MAX + 2];
    int count = 0;
    const uint32_t wordMask = (uint32_t{1} << wordBits) - 1;
    ForEachDeletion(codes, length, true, [&](uint64_t h, int stringLength) {
        if (stringLength > WORD_MAX) return;  // no word is that long
        const IndexPart& part = parts[stringLength];
        const uint32_t bucket = static_cast<uint32_t>(h >> part.bucketShift);
        __builtin_prefetch(&part.bucketStart[bucket]);
        lookups[count++] = Lookup{&part, bucket, static_cast<uint32_t>(h) & ~wordMask, 0, 0};
    });
    for (int k = 0; k < count; ++k) {
        Lookup& l = lookups[k];
        l.first = l.part->bucketStart[l.bucket];
        l.end = l.part->bucketStart[l.bucket + 1];
        __builtin_prefetch(&l.part->entries[l.first]);
    }
    for (int k = 0; k < count; ++k) {
        const Lookup& l = lookups[k];
        const uint32_t* entries = l.part->entries.get();
        for (uint32_t e = l.first; e < l.end; ++e)
            if ((entries[e] & ~wordMask) == l.key) visit(entries[e] & wordMask);
    }
}

void Dictionary::Probe(const LetterCode* variant, int variantLength)
{
    ForEachIndexedNear(variant, variantLength, [this](uint32_t word) { ConsiderCandidate(word); });
}

void Dictionary::ConsiderCandidate(uint32_t word)
{
    if (seen[word] == stamp) return;
    seen[word] = stamp;
    const LetterCode* w = Word(word);
    const int n = WordLength(word);
    const int edits = EditDistance(query, queryLength, w, n, EDITS_MAX);
    if (edits == 0 || edits > EDITS_MAX) return;
    const int cost = SlipCost(query, queryLength, w, n);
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
    // The parts of the index are made when the first search that needs them
    // comes, so that a check that finds every word pays nothing for them,
    // and the first search waits only for the words of lengths near its own.
    // The strings probed for a query are at most two letters shorter and
    // one longer than it.
    if (!MakeParts(length - EDITS_MAX, length + 1)) return 0;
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
    ForEachOneEdit(codes, length, s, [this](const LetterCode* variant, int n, int) { Probe(variant, n); });

    const int n = std::min(limit, foundCount);
    std::partial_sort(found, found + n, found + foundCount,
                      [&](const Suggestion& a, const Suggestion& b) { return Better(a, b, *this, queryLength); });
    std::copy(found, found + n, out);
    found = nullptr;
    query = nullptr;
    return n;
}

bool Dictionary::NearestOneEdit(const LetterCode* codes, int length, int& best, uint32_t& bestWord, int& rival)
{
    best = rival = -1;
    bestWord = 0;
    if (!Loaded() || !codes || length <= 0 || length > WORD_MAX) return false;
    // The words one edit away are among those the index gives for the
    // misspelling itself and its deletions; the rest of the list is never
    // looked at.
    if (!MakeParts(length - 1, length)) return false;
    // The cheapest word and the cost of the cheapest other one: a tie leaves
    // no word plainly meant. A word met again changes neither, unless it is
    // the cheapest, which is no rival of itself.
    ForEachIndexedNear(codes, length, [&](uint32_t word) {
        if (best >= 0 && word == bestWord) return;
        const LetterCode* w = Word(word);
        const int n = WordLength(word);
        if (!IsOneEditApart(codes, length, w, n)) return;
        const int cost = SlipCost(codes, length, w, n);
        if (best < 0 || cost < best) {
            rival = best;
            best = cost;
            bestWord = word;
        } else if (rival < 0 || cost < rival) {
            rival = cost;
        }
    });
    return true;
}

int Dictionary::PlainCorrection(const LetterCode* codes, int length, LetterCode* out)
{
    int best = -1, rival = -1;
    uint32_t bestWord = 0;
    if (!NearestOneEdit(codes, length, best, bestWord, rival)) return 0;
    if (best < 0 || (rival >= 0 && rival < best + PLAIN_MARGIN)) return 0;
    std::memcpy(out, Word(bestWord), static_cast<size_t>(WordLength(bestWord)));
    return WordLength(bestWord);
}

// By the same alignment as EditDistance, with each edit weighed by slip_costs.h.
int Dictionary::SlipCost(const LetterCode* typed, int n, const LetterCode* meant, int m)
{
    constexpr int SIDE = WORD_MAX + EDITS_MAX + 2;
    const bool harmonic = slip::IsHarmonic(meant, m);
    int omitted[SIDE];
    for (int j = 0; j < m; ++j) omitted[j] = slip::Omission(meant, m, j);
    int rows[3][SIDE];
    int* before = rows[0];
    int* previous = rows[1];
    int* current = rows[2];
    previous[0] = 0;
    for (int j = 1; j <= m; ++j) previous[j] = previous[j - 1] + omitted[j - 1];
    for (int i = 1; i <= n; ++i) {
        const int inserted = slip::Insertion(typed, n, i - 1);
        current[0] = previous[0] + inserted;
        for (int j = 1; j <= m; ++j) {
            const int substitution =
                typed[i - 1] == meant[j - 1] ? 0 : slip::Substitution(meant[j - 1], typed[i - 1], harmonic);
            int d = std::min({previous[j] + inserted, current[j - 1] + omitted[j - 1], previous[j - 1] + substitution});
            if (i > 1 && j > 1 && typed[i - 1] == meant[j - 2] && typed[i - 2] == meant[j - 1] &&
                typed[i - 1] != typed[i - 2])
                d = std::min(d, before[j - 2] + slip::TRANSPOSITION);
            current[j] = d;
        }
        int* recycled = before;
        before = previous;
        previous = current;
        current = recycled;
    }
    return previous[m];
}
