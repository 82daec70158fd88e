#pragma once
// Merging another copy of the data file in the program (model/pv_merge.h):
// Utility -> "Merge from...", and the offer to merge the conflict copies a
// file synchroniser left beside the data file, at start and at unlock.
//
// Each merge unlocks the data first when a password is set, asks for the
// other file's password when it has one, shows what would change and asks,
// then merges as one change. `changed` runs right after the lists changed,
// before anything else is shown, so that no row shows a record that went.

#include <functional>

class CCategories;
class CRecords;
class QString;
class QWidget;

// Merges the data file at `path`; true when it was merged.
bool MergeDataFileFlow(QWidget* parent, CCategories* categories, CRecords* records,
                       const QString& path, const std::function<void()>& changed);
// Lets the user choose a data file with the file chooser, and merges it.
bool MergeFromFlow(QWidget* parent, CCategories* categories, CRecords* records,
                   const std::function<void()>& changed);
// Offers each conflict copy beside the data file in turn; one merged is
// moved aside, so that it is not offered again.
void OfferConflictCopies(QWidget* parent, CCategories* categories, CRecords* records,
                         const std::function<void()>& changed);
