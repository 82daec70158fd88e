#pragma once
// The order of the record list's rows by one column: by the rows' sort keys
// (CpvListViewItem::key), the capitals of what a column shows, compared code
// unit by code unit as QString compares them; equal keys keep the rows'
// order, in either direction.
//
// Made for lists of 100,000 rows: a key is the record's own bytes read
// through a table of capitals wherever the record holds them plain (the
// title always, the other fields unless enciphered), so no text is made per
// row; only texts that must be deciphered or masked are copied, and wiped.

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class CCategories;
class CRecord;

// What column 1 shows for a record without a category.
extern const QString CorruptRecordText;

// The `rows` rows in order: the k-th entry is the row that goes k-th.
// `recordOf(i)` is row i's record; null for an empty row. Columns 0 (the
// category's name) to 3; for any other column the rows keep their order.
std::vector<int> ListOrder(size_t rows, const std::function<CRecord*(size_t)>& recordOf, int column,
                           bool ascending, CCategories* categories);
