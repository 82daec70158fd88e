#pragma once
// The main window: the record list in the middle, a menu line with the
// Utility menu, and a tool bar with the New button, the lock button and the
// category chooser. It turns the lock on and off, receives the auto-lock
// timer and keeps the lock button and the chooser in step with the list.

#include <QIcon>
#include <QMainWindow>
#include <QString>

class CCatCombo;
class CpvListView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QFileSystemWatcher;

class CPavelinWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window, creates _LockoutTimer (not started) and shows the
    // records of all categories.
    CPavelinWindow(QWidget* parent = nullptr, const char* name = nullptr,
                   Qt::WindowFlags flags = {});
    ~CPavelinWindow() override;

    CpvListView* getListView() const { return m_listView; }
    QString GetLockString(bool locked) const { return locked ? m_lockedText : m_unlockedText; }
    QIcon GetLockIcon(bool locked) const { return locked ? m_lockIcon : m_unlockIcon; }

    QAction* lockAction() const { return m_lockAction; }
    CCatCombo* categoryChooser() const { return m_catCombo; }

    QAction* newRecordAction() const { return m_newAction; }
    QAction* quitAction() const { return m_quitAction; }
    // Beside the Utility menu; filters the list as the user types (Ctrl+F).
    QLineEdit* searchBox() const { return m_searchBox; }
    // Utility menu: the search box searches the note and fields 4 to 6 too
    // (on by default; off while locked).
    QAction* searchAllAction() const { return m_searchAllAction; }

    // The data file stores nothing: `why` shows in a line at the window's
    // foot, and New, Import, Category and Password are off for the run.
    void ShowNothingStored(const QString& why);
    // The line ShowNothingStored shows; null until then.
    QLabel* nothingStoredLabel() const { return m_nothingStored; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Remembers the window's size for the next run.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Minimised, with "Lock when minimised" on: see LockForMinimise.
    // Activated: slotCheckReplacedFile.
    void changeEvent(QEvent* event) override;

public slots:
    // Locked: asks for the password; unlocked: locks at once.
    void slotBtnLock();
    // Closes every open dialog as cancelled, innermost first, up to one
    // that holds an edit through the lock (CQPEDialog::HoldForLock), then
    // shows the list masked.
    void slotAutolockTimedOut();
    void slotUpdateCategoryCombo();
    // Text and icon show the lock state; enabled exactly while a password is set.
    void slotUpdateLockIcon();
    // When a file synchroniser (or any program) replaced the data file
    // under the program, opens the new one, shows what it holds, locked,
    // and says so in the line at the window's foot. A change refused
    // because of the replacement is made again by the user: it is not
    // brought in behind their back. Waits while a dialog is open: the
    // window's activation when it closes comes back here.
    void slotCheckReplacedFile();

public:
    // The reading of slotCheckReplacedFile, for a caller that knows no
    // dialog holds records of the lists: true when the file was replaced and
    // read again (the window's line says whether it can be used).
    bool ReadReplacedFileAgain();

signals:
    void signalShowFilteredByCategory();
    void signalShowFilteredByCategory(int categoryId);

private:
    // One step of the auto-lock: gives up the innermost open dialog and comes
    // back once its modal run has ended; with none left, rebuilds the list.
    void CloseDialogsForLock();
    // Takes our copy off the clipboard and locks as the auto-lock does: the
    // open dialogs are given up, or they would go on showing what the lock
    // hides.
    void LockForMinimise();
    void ForgetSearch();

    CpvListView* m_listView;
    QAction* m_lockAction;
    CCatCombo* m_catCombo;
    QString m_lockedText;
    QString m_unlockedText;
    QIcon m_lockIcon;
    QIcon m_unlockIcon;
    QMenu* m_utilityMenu;
    QAction* m_newAction = nullptr;
    QAction* m_quitAction = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QAction* m_searchAllAction = nullptr;
    // Actions that store: off while the data file stores nothing.
    QList<QAction*> m_storingActions;
    QLabel* m_nothingStored = nullptr;
    // Tells when the data file is written or renamed over.
    QFileSystemWatcher* m_watcher = nullptr;
};
