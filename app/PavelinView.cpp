#include "app/PavelinView.h"

#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/pv_catcombo.h"
#include "gui/pv_clipboard.h"
#include "gui/pv_dialog.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_config.h"
#include "model/pv_conflicts.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "platform/pv_desktop.h"
#include "qpe/qpeapplication.h"
#include "qpe/qpemenubar.h"
#include "qpe/qpetoolbar.h"
#include "qpe/resource.h"
#include "storage/cxfile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

namespace
{

QIcon makeIconSet(const char* normal, const char* disabled)
{
    QIcon icon;
    icon.addPixmap(Resource::loadPixmap(QString::fromLatin1(normal)), QIcon::Normal);
    // Shown while the button is disabled; without it the style would derive a greyed picture from
    // the first.
    icon.addPixmap(Resource::loadPixmap(QString::fromLatin1(disabled)), QIcon::Disabled);
    return icon;
}

// Closes `modal` as its user would give up, so that it stores nothing: a
// message box answers with its escape button, a dialog is rejected through
// QDialog's own done(), past any override that might ask back.
void giveUp(QWidget* modal)
{
    if (qobject_cast<QMessageBox*>(modal))
        modal->close();
    // A message box that closed ends here. One without an escape button ignores the close, is
    // still visible and is rejected below like any other dialog.
    if (!modal->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->QDialog::done(QDialog::Rejected);
    else
        modal->hide();
}

// Our own drawings at every size the desktop's theme has; the installed
// theme's when the pictures beside the program hold none.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QPixmap pixmap =
            Resource::loadPixmap(QStringLiteral("hicolor/%1x%1/apps/pavelin").arg(size));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral("pavelin")) : icon;
}

} // namespace

CPavelinWindow::CPavelinWindow(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_listView(nullptr), m_lockAction(nullptr), m_catCombo(nullptr),
      m_utilityMenu(nullptr)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    _TitleAndVersion = QString::fromLatin1(_Title);
    _TitleAndVersion += QStringLiteral(" V");
    _TitleAndVersion += QString::fromLatin1(_Version);
    setWindowTitle(_TitleAndVersion);
    setWindowIcon(ProgramIcon());
    // Dialogs and message boxes are windows of their own: the same icon.
    QApplication::setWindowIcon(windowIcon());

    m_lockedText = tr("Locked");
    m_unlockedText = tr("Unlocked");
    m_lockIcon = makeIconSet("zemko/buttons/lock", "zemko/buttons/lock_inactv");
    m_unlockIcon = makeIconSet("zemko/buttons/unlock", "zemko/buttons/unlock_inactv");

    m_listView = new CpvListView(this);
    QPEApplication::setStylusOperation(m_listView, QPEApplication::RightOnHold);
    setCentralWidget(m_listView);

    auto* menuLine = new QPEToolBar(this);
    menuLine->setHorizontalStretchable(true);
    auto* menuBar = new QPEMenuBar(menuLine);

    _LockoutTimer = new QTimer(this);
    connect(_LockoutTimer, &QTimer::timeout, this, &CPavelinWindow::slotAutolockTimedOut);

    m_utilityMenu = new QMenu(this);
    const struct {
        const char* text;
        void (CpvListView::*slot)();
        bool stores;
    } entries[] = {
        {QT_TR_NOOP("Password"), &CpvListView::slotMenuPassWord, true},
        {QT_TR_NOOP("Category"), &CpvListView::slotMenuCategory, true},
        {QT_TR_NOOP("Configuration"), &CpvListView::slotMenuOption, false},
        {nullptr, nullptr, false},
        {QT_TR_NOOP("Import"), &CpvListView::slotMenuImport, true},
        {QT_TR_NOOP("Import from..."), &CpvListView::slotMenuImportFrom, true},
        {QT_TR_NOOP("Export"), &CpvListView::slotMenuExport, false},
        {QT_TR_NOOP("Export for KeePassXC"), &CpvListView::slotMenuExportFor, false},
        {QT_TR_NOOP("Merge from..."), &CpvListView::slotMenuMergeFrom, true},
        {nullptr, nullptr, false},
        {QT_TR_NOOP("About"), &CpvListView::slotMenuAbout, false},
    };
    for (const auto& entry : entries) {
        if (!entry.text) {
            m_utilityMenu->addSeparator();
            continue;
        }
        auto* action = new QAction(tr(entry.text), this);
        connect(action, &QAction::triggered, m_listView, entry.slot);
        m_utilityMenu->addAction(action);
        if (entry.stores)
            m_storingActions.append(action);
    }
    // Keyboard users quit here too; the window manager's close does the same.
    QAction* quitSeparator = m_utilityMenu->addSeparator();
    m_quitAction = new QAction(tr("Quit"), this);
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
    m_utilityMenu->addAction(m_quitAction);
    addAction(m_quitAction); // its shortcut works with the menu closed
    menuBar->insertItem(tr("Utility"), m_utilityMenu);
    // Opened from the keyboard as a desktop's menus are: F10, or Alt+U.
    auto* openMenu = new QAction(this);
    openMenu->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_U)});
    connect(openMenu, &QAction::triggered, this,
            [this, menuBar] { menuBar->setActiveAction(m_utilityMenu->menuAction()); });
    addAction(openMenu);

    // The menu line has room beside the menu: the list keeps its height.
    m_searchBox = new QLineEdit(menuLine);
    m_searchBox->setPlaceholderText(tr("Search"));
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->setAccessibleName(tr("Search"));
    m_searchBox->setToolTip(tr("Shows the records whose texts or category contain this (Ctrl+F); "
                               "Ctrl+B and Ctrl+C copy the user name and the password of the "
                               "current row"));
    m_searchBox->installEventFilter(this);
    menuLine->addWidget(m_searchBox);
    connect(m_searchBox, &QLineEdit::textChanged, m_listView, &CpvListView::setSearchText);
    auto* find = new QAction(tr("Search"), this);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] {
        m_searchBox->setFocus(Qt::ShortcutFocusReason);
        m_searchBox->selectAll();
    });
    addAction(find);
    // Searching what the list does not show; nothing of it while locked.
    m_searchAllAction = new QAction(tr("Search Notes and Protected Texts"), this);
    m_searchAllAction->setCheckable(true);
    m_searchAllAction->setChecked(m_listView->searchAllTexts());
    m_searchAllAction->setToolTip(
        tr("The search box also searches fields 4 to 6 and the note while the data is unlocked"));
    connect(m_searchAllAction, &QAction::toggled, m_listView, &CpvListView::setSearchAllTexts);
    m_utilityMenu->insertAction(quitSeparator, m_searchAllAction);

    auto* buttons = new QPEToolBar(this);
    auto* newRecord = new QAction(QIcon(Resource::loadPixmap(QStringLiteral("zemko/buttons/new"))),
                                  tr("New"), this);
    newRecord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    newRecord->setToolTip(
        tr("New record (%1)").arg(newRecord->shortcut().toString(QKeySequence::NativeText)));
    connect(newRecord, &QAction::triggered, m_listView, &CpvListView::slotNewRecord);
    m_newAction = newRecord;
    m_storingActions.append(newRecord);
    buttons->addAction(newRecord);

    const bool locked = DataLocked();
    m_lockAction = new QAction(GetLockIcon(locked), GetLockString(locked), this);
    m_lockAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(m_lockAction, &QAction::triggered, this, &CPavelinWindow::slotBtnLock);
    buttons->addAction(m_lockAction);

    connect(this, qOverload<int>(&CPavelinWindow::signalShowFilteredByCategory), m_listView,
            qOverload<int>(&CpvListView::slotShowFilteredByCategory));
    connect(this, qOverload<>(&CPavelinWindow::signalShowFilteredByCategory), m_listView,
            qOverload<>(&CpvListView::slotShowFilteredByCategory));

    m_catCombo = new CCatCombo(m_listView, 110, buttons, nullptr);
    buttons->addWidget(m_catCombo);

    emit signalShowFilteredByCategory(-1);

    if (_AppFile && _AppFile->IsOpen()) {
        m_watcher = new QFileSystemWatcher(this);
        m_watcher->addPath(_AppCfg->DataPath());
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
                &CPavelinWindow::slotCheckReplacedFile, Qt::QueuedConnection);
    }
}

CPavelinWindow::~CPavelinWindow()
{
    // The timer is our child and goes with us; shutdown normally deletes it
    // first and clears the pointer.
    if (_LockoutTimer && _LockoutTimer->parent() == this)
        _LockoutTimer = nullptr;
}

void CPavelinWindow::ShowNothingStored(const QString& why)
{
    for (QAction* action : m_storingActions)
        action->setEnabled(false);
    if (!m_nothingStored) {
        m_nothingStored = new QLabel(this);
        m_nothingStored->setWordWrap(true);
        m_nothingStored->setStyleSheet(
            QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
        statusBar()->addWidget(m_nothingStored, 1);
        statusBar()->setSizeGripEnabled(false);
    }
    m_nothingStored->setText(why);
}

void CPavelinWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_listView)
        return;
    setCentralWidget(m_listView);
    m_listView->show();
    m_listView->setFocus();
}

bool CPavelinWindow::eventFilter(QObject* watched, QEvent* event)
{
    // In the search box, Return and the down arrow go on to the rows found,
    // Escape clears it.
    if (watched == m_searchBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            m_listView->setFocus(Qt::TabFocusReason);
            // Typing rebuilds the rows, and a model reset drops the current index. The first row
            // found then becomes the current one, so that the next Return, now in the list, opens
            // it.
            if (!m_listView->currentIndex().isValid() && m_listView->model()->rowCount() > 0)
                m_listView->setCurrentIndex(m_listView->model()->index(0, 1));
            return true;
        }
        if (key == Qt::Key_Escape && !m_searchBox->text().isEmpty()) {
            m_searchBox->clear();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CPavelinWindow::closeEvent(QCloseEvent* event)
{
    // The size of a maximised or full-screen window is not stored, as it would replace the normal
    // one. The tests run left to right, so SaveWindowSize is reached only for a normal window, and
    // a failure brings the message but does not stop the closing.
    if (!isMaximized() && !isFullScreen() && !SaveWindowSize(size()))
        pvMessageBox(this, windowTitle(),
                     tr("The window's size could not be stored\nfor the next start."),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    QMainWindow::closeEvent(event);
}

void CPavelinWindow::slotCheckReplacedFile()
{
    // The watch follows the name to the new file.
    if (m_watcher && m_watcher->files().isEmpty() && _AppCfg)
        m_watcher->addPath(_AppCfg->DataPath());
    // A dialog may hold records of the lists about to be read again.
    if (!QApplication::activeModalWidget())
        ReadReplacedFileAgain();
}

bool CPavelinWindow::ReadReplacedFileAgain()
{
    if (!ReloadReplacedDataFile())
        return false;
    // The watch stays on the old file while another name keeps it (a backup
    // tool's hard link): it must follow the name to the new one.
    if (m_watcher) {
        if (!m_watcher->files().isEmpty())
            m_watcher->removePaths(m_watcher->files());
        m_watcher->addPath(_AppCfg->DataPath());
    }
    m_listView->ReloadLists();
    slotUpdateLockIcon();
    ForgetSearch();
    if (!_AppCfg->LoadError().isEmpty())
        ShowNothingStored(_AppCfg->LoadError());
    else
        statusBar()->showMessage(tr("The data file was replaced by another program (a file "
                                    "synchroniser?) and has been read again."));
    return true;
}

void CPavelinWindow::slotBtnLock()
{
    if (DataLocked()) {
        // The password is checked against the file as it is now.
        slotCheckReplacedFile();
        // A synchroniser may have left a copy while the data was locked.
        if (UnlockDatabase(m_listView, m_listView, QString()) && !DataLocked())
            m_listView->slotOfferConflictCopies();
    } else {
        LockDatabase();
        ForgetSearch();
    }
    RestartAutolockTimout();
    emit signalShowFilteredByCategory();
}

// What was typed to find a record may be a secret itself: a locked window
// does not show it, nor keep it.
void CPavelinWindow::ForgetSearch()
{
    if (m_searchBox && !m_searchBox->text().isEmpty())
        wipeLineEdit(m_searchBox);
}

void CPavelinWindow::slotAutolockTimedOut()
{
    LockDatabase();
    ForgetSearch();
    // The timer repeats by itself, so it has to be stopped once the data is locked, which this
    // call does. Should the data still be unlocked, a full interval starts again.
    RestartAutolockTimout();
    CloseDialogsForLock();
}

void CPavelinWindow::CloseDialogsForLock()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog that keeps an edit through the lock stays, and so do those
    // under it.
    auto* holding = qobject_cast<CQPEDialog*>(modal);
    if (!modal || (holding && holding->HoldForLock())) {
        emit signalShowFilteredByCategory();
        return;
    }
    giveUp(modal);
    // Posted, so it runs once the given-up dialog's loop has returned and the
    // code that ran it has gone on (seeing the data locked); a dialog that
    // code opens then is given up in turn.
    QTimer::singleShot(0, this, &CPavelinWindow::CloseDialogsForLock);
}

void CPavelinWindow::slotUpdateCategoryCombo()
{
    if (m_catCombo)
        m_catCombo->refreshList();
}

void CPavelinWindow::slotUpdateLockIcon()
{
    const bool locked = DataLocked();
    m_lockAction->setText(GetLockString(locked));
    m_lockAction->setIcon(GetLockIcon(locked));
    m_lockAction->setEnabled(PasswordIsSet());
    if (m_searchAllAction)
        m_searchAllAction->setEnabled(!DataLockedWithPassword());
}

void CPavelinWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && LockWhenMinimised())
        LockForMinimise();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &CPavelinWindow::slotCheckReplacedFile);
}

void CPavelinWindow::LockForMinimise()
{
    // Done even when the data is locked already, since a text copied earlier may still be on the
    // clipboard.
    CpvClipboard::instance()->clearIfOurs();
    // Takes the timer's path rather than the lock button's, because a dialog may be open when the
    // window is minimised and has to be given up too.
    if (!DataLocked())
        slotAutolockTimedOut();
}
