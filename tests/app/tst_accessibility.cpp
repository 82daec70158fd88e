// What a screen reader gets, through Qt's accessibility interfaces: a name
// for every control the keyboard reaches, in the main window and in every
// kind of dialog; a description besides for the buttons that show only an
// icon; the list's rows read as the texts they show, the category of the
// icon column by its name, and a text the lock masks as "hidden".
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "model/pv_encrypt.h"
#include "tests/support/apptest.h"
#include "tests/support/dialogkinds.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QToolButton>

namespace
{

QString accessibleText(QWidget* w, QAccessible::Text what)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(what).trimmed() : QString();
}

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
             w->window()->windowTitle());
}

bool showsOnlyAnIcon(const QAbstractButton* button)
{
    if (button->icon().isNull())
        return false;
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return true;
    return button->text().isEmpty();
}

// Every control of `window` the keyboard reaches has a name; every
// button of its that shows only an icon has a description too.
QStringList unnamed(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // A spin box's editor is the spin box's own part, named with it.
        if (!w->isVisibleTo(window) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const bool focusable = w->focusPolicy() != Qt::NoFocus && w != window;
        if ((focusable || button) && accessibleText(w, QAccessible::Name).isEmpty())
            faults << QStringLiteral("no name: ") + describe(w);
        if (button && showsOnlyAnIcon(button) &&
            accessibleText(w, QAccessible::Description).isEmpty())
            faults << QStringLiteral("no description: ") + describe(w) + QStringLiteral(" (") +
                          accessibleText(w, QAccessible::Name) + QLatin1Char(')');
    }
    return faults;
}

} // namespace

class TstAccessibility : public QObject, private CProgramTest
{
    Q_OBJECT

    CpvListView* list() const { return m_window->getListView(); }

    // A bank record with a password over it, a mail record in the clear.
    void start()
    {
        m_data->openAndLoad();
        m_data->category("Email")->isProtected = false;
        QVERIFY(m_data->category("Email")->WriteRecord());
        addRecord(m_data->records, m_data->category("Bank"), {"Savings", "12-34", "9876"});
        addRecord(m_data->records, m_data->category("Email"), {"Mailbox", "me", ""});
        QVERIFY(m_data->records.EncryptAllRecords(QStringLiteral("pw"), &m_data->categories));
        _AppCfg->warnNoPwd = false;
        QVERIFY(_AppCfg->save());
        m_data->close();
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The row of the list that shows `title`, -1 when none does.
    int rowOf(const QString& title) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            if (list()->model()->index(row, 1).data().toString() == title)
                return row;
        return -1;
    }

    QString cellName(int row, int column) const
    {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list());
        if (!view || !view->tableInterface())
            return QStringLiteral("(no table)");
        QAccessibleInterface* cell = view->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    }

private slots:
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(); }

    void mainWindowControlsNamed()
    {
        start();
        const QStringList faults = unnamed(m_window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void dialogControlsNamed_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < int(dialogKinds().size()); ++i)
            QTest::addRow("%d %s", i, dialogKinds()[i].caption) << i;
    }
    void dialogControlsNamed()
    {
        QFETCH(int, kind);
        start();
        // Unlocked, so that every dialog opens as it can be used.
        QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        SetLockFlagForTesting(false);
        std::vector<std::unique_ptr<QDialog>> outers;
        std::unique_ptr<QDialog> dlg(dialogKinds()[size_t(kind)].make(list(), outers));
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        const QStringList faults = unnamed(dlg.get());
        // Innermost first: an outer dialog deletes those opened from it.
        dlg.reset();
        while (!outers.empty())
            outers.pop_back();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // While locked, the protected texts read "hidden" rather than the stars
    // the screen shows; unlocked, every cell reads as its text.
    void rowsReadAsTheirTexts()
    {
        start();
        const int bank = rowOf(QStringLiteral("Savings"));
        const int mail = rowOf(QStringLiteral("Mailbox"));
        QVERIFY(bank >= 0 && mail >= 0);
        QCOMPARE(list()->model()->index(bank, 2).data().toString(), QStringLiteral("******"));
        QCOMPARE(cellName(bank, 0), QStringLiteral("Bank"));
        QCOMPARE(cellName(bank, 1), QStringLiteral("Savings"));
        QCOMPARE(cellName(bank, 2), CpvListView::tr("hidden"));
        QCOMPARE(cellName(bank, 3), CpvListView::tr("hidden"));
        QCOMPARE(cellName(mail, 0), QStringLiteral("Email"));
        QCOMPARE(cellName(mail, 2), QStringLiteral("me"));
        QCOMPARE(cellName(mail, 3), QString()); // an empty field reads as nothing

        QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        SetLockFlagForTesting(false);
        emit list()->signalShowFilteredByCategory();
        const int unlocked = rowOf(QStringLiteral("Savings"));
        QVERIFY(unlocked >= 0);
        // The view lays its rows out again from the event loop.
        QTRY_COMPARE(cellName(unlocked, 2), QStringLiteral("12-34"));
        QCOMPARE(cellName(unlocked, 3), QStringLiteral("9876"));
    }
};

// The program's own application object, as main makes it.
int main(int argc, char** argv)
{
    CApplication app(argc, argv);
    TstAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
