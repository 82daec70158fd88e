#include "app/pv_list_order.h"

#include "crypto/pv_wipe.h"
#include "model/pv_category.h"
#include "model/pv_latin1.h"
#include "model/pv_record.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

const QString CorruptRecordText = QStringLiteral("-- CORRUPT RECORD --");

namespace
{

// A row's key: Latin-1 bytes read through the table of capitals, or (wide)
// code units that are capitals already; and the row's place before the sort.
struct Key {
    quint64 prefix = 0;
    const void* text = nullptr;
    int len : 31 = 0;
    bool wide : 1 = false;
    int place = 0;
};

// The code units of a key, one at a time; -1 after the last.
class Units
{
public:
    Units(const Key& key, const CLatin1Capitals& capitals)
        : m_capitals(capitals), m_narrow(static_cast<const unsigned char*>(key.text)),
          m_wide(static_cast<const char16_t*>(key.text)), m_left(key.len), m_isWide(key.wide)
    {
    }
    int next()
    {
        if (m_pending != 0) {
            const int unit = m_pending;
            m_pending = 0;
            return unit;
        }
        if (m_left == 0)
            return -1;
        --m_left;
        if (m_isWide)
            return *m_wide++;
        const unsigned char c = *m_narrow++;
        m_pending = m_capitals.Second(c);
        return m_capitals.First(c);
    }

    // Passes over the first `n` bytes of a narrow key, at its start.
    void skip(int n)
    {
        m_narrow += n;
        m_left -= n;
    }

private:
    const CLatin1Capitals& m_capitals;
    const unsigned char* m_narrow;
    const char16_t* m_wide;
    int m_left;
    bool m_isWide;
    char16_t m_pending = 0;
};

// As QtPrivate::compareStrings of the two keys' capitals: unit by unit, a
// key that ends first goes first.
int compare(const Key& a, const Key& b, const CLatin1Capitals& capitals)
{
    Units x(a, capitals);
    Units y(b, capitals);
    // The same bytes have the same capitals: keys that share a start, as
    // titles often do, are compared from where they part.
    if (!a.wide && !b.wide) {
        const auto* p = static_cast<const unsigned char*>(a.text);
        const auto* q = static_cast<const unsigned char*>(b.text);
        const int common = std::min(a.len, b.len);
        int same = 0;
        while (same < common && p[same] == q[same])
            ++same;
        x.skip(same);
        y.skip(same);
    }
    for (;;) {
        const int u = x.next();
        const int v = y.next();
        if (u != v)
            return u < v ? -1 : 1;
        if (u < 0)
            return 0;
    }
}

// The first four units of a key, one more each (0 after the end) and held
// to 16 bits, packed high first: two prefixes that differ are in the order
// of their keys; equal ones say nothing.
quint64 prefixOf(const Key& key, const CLatin1Capitals& capitals)
{
    Units units(key, capitals);
    quint64 prefix = 0;
    for (int k = 0; k < 4; ++k) {
        const int unit = units.next();
        prefix = prefix << 16 | quint64(std::min(unit + 1, 0xFFFF));
    }
    return prefix;
}

// CpvListViewItem::GetCategory, each id looked up once.
class CategoryCache
{
public:
    explicit CategoryCache(CCategories* categories) : m_categories(categories) {}
    CCategory* of(const CRecord* record)
    {
        if (!record || record->catId < 0 || !m_categories)
            return nullptr;
        const auto it = m_found.constFind(record->catId);
        if (it != m_found.cend())
            return *it;
        return *m_found.insert(record->catId, m_categories->GetCategory(record->catId));
    }

private:
    CCategories* m_categories;
    QHash<int, CCategory*> m_found;
};

// Texts that had to be made (category names, deciphered or masked fields),
// as capitals, until the order is made; protected ones are wiped then.
class MadeKeys
{
public:
    MadeKeys() = default;
    MadeKeys(const MadeKeys&) = delete;
    MadeKeys& operator=(const MadeKeys&) = delete;
    ~MadeKeys()
    {
        if (!m_units.empty())
            WipeBuffer(m_units.data(), m_units.size() * sizeof(char16_t));
    }
    // Row `row`'s key is `text`; its units go in once every key is known,
    // when the buffer no longer moves.
    void add(size_t row, const QString& text)
    {
        QString capital = text.toUpper();
        m_made.push_back({row, m_units.size(), int(capital.size())});
        m_units.insert(m_units.end(), capital.utf16(), capital.utf16() + capital.size());
        WipeString(capital);
    }
    void place(std::vector<Key>& keys) const
    {
        for (const Made& made : m_made) {
            Key& key = keys[made.row];
            key.text = m_units.data() + made.start;
            key.len = made.len;
            key.wide = true;
        }
    }

private:
    struct Made {
        size_t row;
        size_t start;
        int len;
    };
    std::vector<Made> m_made;
    std::vector<char16_t> m_units;
};

} // namespace

std::vector<int> ListOrder(size_t rows, const std::function<CRecord*(size_t)>& recordOf, int column,
                           bool ascending, CCategories* categories)
{
    std::vector<Key> keys(rows);
    CategoryCache categoryOf(categories);
    MadeKeys made;
    // Category names are few: each one's key is made once, for its first
    // row; the other rows of the category take it from there.
    QHash<const CCategory*, size_t> firstOf;
    std::vector<std::pair<size_t, size_t>> sameName;
    for (size_t i = 0; i < rows; ++i) {
        Key& key = keys[i];
        key.place = int(i);
        CRecord* record = recordOf(i);
        const CCategory* category = categoryOf.of(record);
        if (column == 0) {
            if (!category)
                continue;
            const auto it = firstOf.constFind(category);
            if (it == firstOf.cend()) {
                firstOf.insert(category, i);
                made.add(i, category->name);
            } else {
                sameName.emplace_back(i, *it);
            }
            continue;
        }
        if (!record || column < 1 || column > 3)
            continue;
        if (!category) {
            if (column == 1)
                made.add(i, CorruptRecordText);
            continue;
        }
        const char* text = nullptr;
        int len = 0;
        if (record->PlainText(column - 1, &text, &len)) {
            key.text = text;
            key.len = len;
            continue;
        }
        QString shown;
        record->GetDataText(column - 1, shown);
        made.add(i, shown);
        WipeString(shown);
    }
    made.place(keys);
    for (const auto& [row, first] : sameName) {
        keys[row].text = keys[first].text;
        keys[row].len = keys[first].len;
        keys[row].wide = keys[first].wide;
    }
    const CLatin1Capitals& table = CLatin1Capitals::Get();
    for (Key& key : keys)
        key.prefix = prefixOf(key, table);

    // The first key before the second one, or the same key in an earlier
    // row; descending turns the keys' order round.
    const auto before = [ascending, &table](const Key& x, const Key& y) {
        if (x.prefix != y.prefix)
            return (x.prefix < y.prefix) == ascending;
        const int c = compare(x, y, table);
        if (c != 0)
            return (c < 0) == ascending;
        return x.place < y.place;
    };
    // Rows often come in order already (sorted again by the same column).
    if (!std::is_sorted(keys.begin(), keys.end(), before))
        std::sort(keys.begin(), keys.end(), before);
    std::vector<int> order(rows);
    for (size_t i = 0; i < rows; ++i)
        order[i] = keys[i].place;
    return order;
}
