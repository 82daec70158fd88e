// The clipboard module: the secret mark on a copy and on its clearing, the
// clearing after its time, at lock and at quit, and never of what someone
// else put there since; editors whose copy is routed through it. Under
// scripts/with-wm.sh the clipboard is X11's, with its selection, and
// "someone else" is another process; offscreen it is Qt's own, without one.
#include "gui/pv_clipboard.h"
#include "model/pv_encrypt.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace
{

constexpr int ShortIntervalMs = 60;
const QString Hint = QString::fromLatin1(CpvClipboard::SecretHintFormat);

QClipboard* clipboard()
{
    return QGuiApplication::clipboard();
}

bool hasSelection()
{
    return clipboard()->supportsSelection();
}

// The modes this platform has.
QList<QClipboard::Mode> modes()
{
    if (hasSelection())
        return {QClipboard::Clipboard, QClipboard::Selection};
    return {QClipboard::Clipboard};
}

// The mode holds `text`, marked secret.
bool holdsSecret(QClipboard::Mode mode, const QString& text)
{
    const QMimeData* data = clipboard()->mimeData(mode);
    return data && data->text() == text && data->hasFormat(Hint) &&
           data->data(Hint) == QByteArray(CpvClipboard::SecretHintValue);
}

// Triggers the visible, enabled entry `text` (before its shortcut) of the
// next context menu, whether the menu runs its own loop or only pops up.
void onNextMenu(const QString& text, bool* found)
{
    *found = false;
    auto poll = std::make_shared<QTimer>();
    poll->setInterval(5);
    QObject::connect(poll.get(), &QTimer::timeout, [poll, text, found]() mutable {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && a->text().section('\t', 0, 0) == text) {
                *found = true;
                a->trigger();
                break;
            }
        menu->close();
        poll->stop();
        poll.reset();
    });
    poll->start();
}

} // namespace

// What another process reads of the clipboard and of the selection, a line
// each: the text, "|", the mark. This process serves it meanwhile.
QByteArray otherProgramsView()
{
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-clipboard")});
    if (!other.waitForStarted(10000))
        return "not started";
    // Not waitForFinished: that would stop serving the clipboard it reads.
    for (int waited = 0; other.state() != QProcess::NotRunning && waited < 20000; waited += 10)
        QTest::qWait(10);
    return other.readAllStandardOutput();
}

class TstPvClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CpvClipboard::setClearIntervalForTesting(ShortIntervalMs);
        for (const QClipboard::Mode mode : modes())
            clipboard()->setText(QStringLiteral("before"), mode);
    }
    void cleanup()
    {
        CpvClipboard::instance()->clearIfOurs();
        CpvClipboard::setClearIntervalForTesting(0);
    }

    void copyIsMarkedAndClearedInTime()
    {
        CpvClipboard* board = CpvClipboard::instance();
        board->copy(QStringLiteral("pa55word"));
        for (const QClipboard::Mode mode : modes()) {
            QVERIFY(holdsSecret(mode, QStringLiteral("pa55word")));
            QCOMPARE(clipboard()->text(mode), QStringLiteral("pa55word"));
        }
        QVERIFY(board->holdsCopy());
        QVERIFY(board->clearPending());

        QTRY_VERIFY_WITH_TIMEOUT(!board->holdsCopy(), 3000);
        for (const QClipboard::Mode mode : modes())
            QVERIFY(holdsSecret(mode, QString())); // the clearing carries the mark too
        QVERIFY(!board->clearPending());
    }

    void intervalComesFromTheSettingsUnlessTested()
    {
        QCOMPARE(CpvClipboard::clearIntervalMs(), ShortIntervalMs);
        CpvClipboard::setClearIntervalForTesting(0);
        QCOMPARE(CpvClipboard::clearIntervalMs(), 20 * 1000); // the default
        CpvClipboard::instance()->copy(QStringLiteral("x"));
        QCOMPARE(CpvClipboard::instance()->clearPending(), true);
    }

    // A later copy restarts the time: the earlier clearing does not take it.
    void laterCopyKeepsItsFullTime()
    {
        CpvClipboard::setClearIntervalForTesting(400);
        CpvClipboard* board = CpvClipboard::instance();
        board->copy(QStringLiteral("first"));
        QTest::qWait(250);
        board->copy(QStringLiteral("second"));
        QTest::qWait(250);
        QVERIFY(holdsSecret(QClipboard::Clipboard, QStringLiteral("second")));
        QTRY_VERIFY_WITH_TIMEOUT(!board->holdsCopy(), 3000);
    }

    // What this program copied since without the module stays: it is the
    // user's.
    void replacedHereIsLeftAlone_data()
    {
        QTest::addColumn<int>("replaced");
        QTest::newRow("clipboard") << int(QClipboard::Clipboard);
        if (hasSelection())
            QTest::newRow("selection") << int(QClipboard::Selection);
    }
    void replacedHereIsLeftAlone()
    {
        QFETCH(int, replaced);
        const auto other = QClipboard::Mode(replaced);
        CpvClipboard* board = CpvClipboard::instance();
        board->copy(QStringLiteral("pa55word"));
        clipboard()->setText(QStringLiteral("theirs"), other);
        QTRY_VERIFY_WITH_TIMEOUT(!board->clearPending(), 3000);
        QCOMPARE(clipboard()->text(other), QStringLiteral("theirs"));
        for (const QClipboard::Mode mode : modes())
            if (mode != other)
                QVERIFY(holdsSecret(mode, QString()));
    }

    // Another program takes the clipboard and the selection: neither is
    // touched when the time is up.
    void replacedByAnotherProgramIsLeftAlone()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the offscreen clipboard is this process's own");
        CpvClipboard* board = CpvClipboard::instance();
        CpvClipboard::setClearIntervalForTesting(1500);
        board->copy(QStringLiteral("pa55word"));

        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--hold-clipboard"), QStringLiteral("theirs")});
        QVERIFY(other.waitForReadyRead(10000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("ready"));
        QTRY_VERIFY_WITH_TIMEOUT(!board->holdsCopy(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!board->clearPending(), 5000);
        for (const QClipboard::Mode mode : modes())
            QCOMPARE(clipboard()->text(mode), QStringLiteral("theirs"));
        other.closeWriteChannel(); // it quits when its input ends
        QVERIFY(other.waitForFinished(10000));
    }

    // What another program sees: the text and the mark, on the clipboard
    // and on the selection, and after the clearing the mark alone.
    void anotherProgramSeesTheMark()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the offscreen clipboard is this process's own");
        CpvClipboard::setClearIntervalForTesting(60000);
        CpvClipboard::instance()->copy(QStringLiteral("pa55word"));
        const QByteArray shown = otherProgramsView();
        QCOMPARE(shown, QByteArray("pa55word|secret\npa55word|secret\n"));
        CpvClipboard::instance()->clearIfOurs();
        QCOMPARE(otherProgramsView(), QByteArray("|secret\n|secret\n"));
    }

    void lockClearsAtOnce()
    {
        CpvClipboard* board = CpvClipboard::instance();
        board->copy(QStringLiteral("pa55word"));
        LockDatabase();
        QVERIFY(!board->holdsCopy());
        QVERIFY(!board->clearPending());
        for (const QClipboard::Mode mode : modes())
            QVERIFY(holdsSecret(mode, QString()));

        // Nothing of ours: a lock leaves the clipboard as it is.
        clipboard()->setText(QStringLiteral("theirs"));
        LockDatabase();
        QCOMPARE(clipboard()->text(), QStringLiteral("theirs"));
    }

    void quitClears()
    {
        CpvClipboard* board = CpvClipboard::instance();
        CpvClipboard::setClearIntervalForTesting(60000);
        board->copy(QStringLiteral("pa55word"));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!board->holdsCopy());
        for (const QClipboard::Mode mode : modes())
            QVERIFY(holdsSecret(mode, QString()));
    }

    // An editor whose copy is routed: its keys and its menu call the route
    // (and Qt puts nothing on the clipboard); unrouted, Qt copies as ever.
    void routedEditorCopy_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>(
            "how"); // c Ctrl+C, i Ctrl+Insert, x Ctrl+X, m menu Copy, n menu Cut
        QTest::addColumn<bool>("routed");
        for (const bool multiLine : {false, true})
            for (const char* how : {"c", "i", "x", "m", "n"})
                for (const bool routed : {true, false})
                    QTest::addRow("%s %s %s", multiLine ? "plain" : "line", how,
                                  routed ? "routed" : "own")
                        << multiLine << QString::fromLatin1(how) << routed;
    }
    void routedEditorCopy()
    {
        QFETCH(bool, multiLine);
        QFETCH(QString, how);
        QFETCH(bool, routed);
        QWidget window;
        QWidget* editor = nullptr;
        QLineEdit line(&window);
        QPlainTextEdit plain(&window);
        if (multiLine) {
            plain.setPlainText(QStringLiteral("secret"));
            QTextCursor cursor = plain.textCursor();
            cursor.setPosition(1);
            cursor.setPosition(4, QTextCursor::KeepAnchor);
            plain.setTextCursor(cursor);
            editor = &plain;
        } else {
            line.setText(QStringLiteral("secret"));
            line.setSelection(1, 3);
            editor = &line;
        }
        window.show();
        editor->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int copies = 0;
        RouteEditorCopy(
            editor, [routed] { return routed; }, [&copies] { ++copies; });
        clipboard()->setText(QStringLiteral("before"));

        const bool cut = how == QLatin1String("x") || how == QLatin1String("n");
        if (how == QLatin1String("c"))
            QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        else if (how == QLatin1String("i"))
            QTest::keyClick(editor, Qt::Key_Insert, Qt::ControlModifier);
        else if (how == QLatin1String("x"))
            QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
        else {
            bool found = false;
            onNextMenu(QLatin1String(cut ? "Cu&t" : "&Copy"), &found);
            QWidget* target = multiLine ? plain.viewport() : editor;
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   target->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(target, &menu);
            QTRY_VERIFY(found);
        }

        QCOMPARE(copies, routed ? 1 : 0);
        QCOMPARE(clipboard()->text(), routed ? QStringLiteral("before") : QStringLiteral("ecr"));
        const QString left = multiLine ? plain.toPlainText() : line.text();
        QCOMPARE(left, cut ? QStringLiteral("set") : QStringLiteral("secret"));
    }

    // Copy in the menu takes the whole text (as the copy button) even with
    // nothing selected or the text hidden; Cut stays as the editor allows.
    void routedMenuOfAHiddenText()
    {
        QLineEdit line;
        line.setText(QStringLiteral("secret"));
        line.setEchoMode(QLineEdit::Password);
        line.selectAll();
        line.show();
        int copies = 0;
        RouteEditorCopy(
            &line, [] { return true; }, [&copies] { ++copies; });
        bool found = false;
        onNextMenu(QStringLiteral("Cu&t"), &found);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), line.mapToGlobal(QPoint()));
        QApplication::sendEvent(&line, &menu);
        QVERIFY(!found); // hidden: no cut
        QTest::qWait(50);
        onNextMenu(QStringLiteral("&Copy"), &found);
        QApplication::sendEvent(&line, &menu);
        QVERIFY(found);
        QCOMPARE(copies, 1);
        QCOMPARE(line.text(), QStringLiteral("secret"));
    }

    // X11 puts a mouse selection on the selection at once: routed, it is
    // put there again through the module, marked and cleared in time.
    void mouseSelectionOfARoutedEditor()
    {
        if (!hasSelection())
            QSKIP("this platform has no selection");
        QLineEdit line;
        line.setText(QStringLiteral("secret"));
        line.resize(200, 30);
        line.show();
        QVERIFY(QTest::qWaitForWindowActive(&line));
        line.setFocus();
        RouteEditorCopy(
            &line, [] { return true; }, [] {});
        // Dragged across the whole text.
        QTest::mousePress(&line, Qt::LeftButton, {}, QPoint(2, 15));
        QTest::mouseMove(&line, QPoint(150, 15));
        QTest::mouseRelease(&line, Qt::LeftButton, {}, QPoint(150, 15));
        QCOMPARE(line.selectedText(), QStringLiteral("secret"));
        // At once, before a clipboard manager can ask for the unmarked one.
        QVERIFY(holdsSecret(QClipboard::Selection, QStringLiteral("secret")));
        QVERIFY(CpvClipboard::instance()->holdsCopy());
        QTRY_VERIFY_WITH_TIMEOUT(holdsSecret(QClipboard::Selection, QString()), 3000);
    }
};

int main(int argc, char** argv)
{
    // The other program of replacedByAnotherProgramIsLeftAlone: holds the
    // clipboard and the selection until its input ends.
    if (argc == 3 && qstrcmp(argv[1], "--hold-clipboard") == 0) {
        QGuiApplication app(argc, argv);
        const QString text = QString::fromLocal8Bit(argv[2]);
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTimer::singleShot(0, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
        auto* input = new QSocketNotifier(0, QSocketNotifier::Read, &app);
        QObject::connect(input, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        QTimer::singleShot(30000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    // The other program of anotherProgramSeesTheMark.
    if (argc == 2 && qstrcmp(argv[1], "--print-clipboard") == 0) {
        QGuiApplication app(argc, argv);
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
            std::printf("%s|%s\n", data ? data->text().toUtf8().constData() : "",
                        data ? data->data(Hint).constData() : "");
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication app(argc, argv);
    TstPvClipboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pv_clipboard.moc"
