#pragma once
// The data file's rules beyond the keyed record file's own: what the program
// needs to find in the file to load all of it.

#include <QStringList>

class CCategories;
class CRecords;

// Every problem found in the data file that _AppFile holds open (best opened
// with OpenForReading, so that nothing is written): the keyed record file's
// own consistency, records that cannot be walked, settings and category
// records of the wrong size, categories whose id disagrees with their key or
// that do not load, password records that do not load, missing range
// markers or settings. Loads `categories` and `records` as the program
// would. Empty when the file is sound.
QStringList CheckDataFile(CCategories* categories, CRecords* records);
