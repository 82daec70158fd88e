/*
 * Holds a table that pairs a caption with a function building the matching dialog, so that a test
 * can loop over the rows and treat them alike. Building is deferred: a row makes its dialog only
 * when its function is called with the list view. Dialogs that must already be on screen go
 * through shown(), which hands them to the caller's vector, while the one under test comes back as
 * a plain pointer, not yet shown. The configuration rows read the global _AppCfg at that moment,
 * so it must be set up first.
 */
#pragma once
// Every kind of dialog the program opens, each made as its opener makes it
// (with the dialogs it opens from shown behind it), for the tests that go
// through all of them: placing, the frame's controls, the accessible names.
#include "app/PavelinList.h"
#include "app/pv_about.h"
#include "gui/pv_category_dlg.h"
#include "gui/pv_config_dlg.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_generator_dlg.h"
#include "gui/pv_impexp_dlg.h"
#include "gui/pv_import_map_dlg.h"
#include "gui/pv_record_dlg.h"

#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// The caption is no unique key: two rows carry "Enter Password", with different prompts.
struct DialogKind {
    const char* caption;
    // Makes the dialog for `list`; dialogs it opens from go to `outers`, shown.
    std::function<QDialog*(CpvListView* list, std::vector<std::unique_ptr<QDialog>>& outers)> make;
};

// Puts an outer dialog on screen and passes its ownership to `outers`. The returned pointer stays
// good when the vector grows, since it points to the dialog and not to the vector's slot.
QDialog* shown(std::vector<std::unique_ptr<QDialog>>& outers, QDialog* outer)
{
    outers.emplace_back(outer);
    outer->show();
    return outer;
}

// The table is built on the first call and lives until the program ends, so references to its rows
// may be kept.
const std::vector<DialogKind>& dialogKinds()
{
    static const std::vector<DialogKind> kinds = {
        {"Enter Password", [](CpvListView* l, auto&) { return new CdlgPassword(l, l); }},
        {"Enter Password",
         [](CpvListView* l, auto&) {
             // The longest prompt the program gives.
             return new CdlgPassword(
                 l, l,
                 CdlgRecordEdit::tr(
                     "Unable to delete an\nencrypted record.\nPlease unlock the data first."));
         }},
        {"No Password", [](CpvListView* l, auto&) { return new CdlgPwdWarn(l); }},
        {"Set Password", [](CpvListView* l, auto&) { return new CdlgChgPassword(l); }},
        {"New Record",
         [](CpvListView* l, auto&) {
             // A title typed: OK stores it, cancel asks whether to discard it.
             auto* dlg =
                 new CdlgRecordEdit(l, l->GetCategoryList(), l->GetRecordList(), -1, nullptr);
             dlg->fieldEditor(0)->setText(QStringLiteral("Typed"));
             return dlg;
         }},
        {"Generate Password",
         [](CpvListView* l, auto& outers) {
             return new CdlgGenerator(
                 shown(outers, new CdlgRecordEdit(l, l->GetCategoryList(), l->GetRecordList(), -1,
                                                  nullptr)),
                 l, false);
         }},
        {"View Record",
         [](CpvListView* l, auto&) {
             // Needs a record in the list: a null pointer in this place is what the New Record row
             // passes.
             return new CdlgRecordEdit(l, l->GetCategoryList(), l->GetRecordList(), -1,
                                       static_cast<CRecord*>(l->GetRecordList()->first));
         }},
        {"Edit Record",
         [](CpvListView* l, auto&) {
             auto* dlg = new CdlgRecordEdit(l, l->GetCategoryList(), l->GetRecordList(), -1,
                                            static_cast<CRecord*>(l->GetRecordList()->first));
             // Built with the same arguments as the View Record row; this call alone makes the
             // difference.
             dlg->slotBtnEdit();
             return dlg;
         }},
        {"Import from",
         [](CpvListView* l, auto&) {
             // Chrome's layout; the dialog keeps reading the table it is given.
             static CCsvTable table;
             const QByteArray csv(
                 "name,url,username,password\nShop,https://shop.example,anna,pw\n");
             // Each call parses into the same static table, so two import dialogs open at once
             // would share it.
             ParseCsvTable(csv.constData(), csv.size(), CCsvEncoding::Auto, &table);
             return new CDlgImportMap(l, QStringLiteral("chrome.csv"), &table,
                                      l->GetCategoryList());
         }},
        {"Categories",
         [](CpvListView* l, auto&) { return new CdlgCategorySelect(l, l->GetCategoryList()); }},
        {"Edit Category",
         [](CpvListView* l, auto&) {
             // Counts on the list having a category of this name.
             return new CdlgCategoryEdit(l, l->GetRecordList(), l->GetCategoryList(),
                                         l->GetCategoryList()->find(QStringLiteral("Email")));
         }},
        {"Configuration", [](CpvListView* l, auto&) { return new CDlgConfig(l, _AppCfg); }},
        {"Select Colour",
         [](CpvListView* l, auto& outers) {
             return new CDlgColourSlct(shown(outers, new CDlgConfig(l, _AppCfg)), Qt::white);
         }},
        {"Custom Colour",
         [](CpvListView* l, auto& outers) {
             // Two levels stand behind this one: `outers` grows by two, the configuration first
             // and then the colour selection opened from it.
             QDialog* config = shown(outers, new CDlgConfig(l, _AppCfg));
             return new CDlgCustomColour(shown(outers, new CDlgColourSlct(config, Qt::white)),
                                         Qt::white);
         }},
        {"About Pavelin", [](CpvListView* l, auto&) { return new CdlgAbout(l); }},
        {"Import from File", [](CpvListView* l, auto&) { return new CDlgFileOpen(l, true); }},
        {"Export to File", [](CpvListView* l, auto&) { return new CDlgFileOpen(l, false); }},
    };
    return kinds;
}

} // namespace
