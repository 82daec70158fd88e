// The program's merge of a conflict copy a file synchroniser left beside the
// data file: offered, confirmed with its counts, merged, and moved aside;
// declined, it stays as it is; with another password, that one is asked for.

#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_merge_dlg.h"
#include "gui/pv_msgbox.h"
#include "model/pv_conflicts.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QDir>
#include <QLineEdit>

namespace
{

const char CopyName[] = "Pavelin.sync-conflict-20270103-022629-ABCDEF7.Dat";

// The titles of the loaded records, sorted.
QStringList titles(CRecords& records)
{
    QStringList out;
    for (CDListNode* n = records.first; n; n = n->next)
        out << texts(static_cast<CRecord*>(n)).value(0);
    out.sort();
    return out;
}

} // namespace

class TstPvMergeDlg : public QObject
{
    Q_OBJECT

    // A data file with one record and, beside it, a conflict copy of it
    // that holds one more; `theirs` set on the copy as its password, `mine`
    // on the data file. The fixture is left open and unlocked.
    QString prepare(ModelFixture& fx, const QString& mine = QString(),
                    const QString& theirs = QString())
    {
        fx.openAndLoad();
        addRecord(fx.records, fx.category("Email"), {"Both", "b"});
        if (!mine.isEmpty() && !fx.records.EncryptAllRecords(mine, &fx.categories))
            return QString();
        fx.close();
        const QString copy = QFileInfo(fx.dataPath()).absoluteDir().filePath(CopyName);
        if (!QFile::copy(fx.dataPath(), copy))
            return QString();
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        {
            _AppFile = NewDataFile();
            _AppCfg = new CpvConfig(copy);
            CCategories cats;
            CRecords recs;
            cats.LoadAll();
            recs.LoadAll(&cats);
            if (!mine.isEmpty()) {
                CheckValidPwd(mine);
                SetLockFlagForTesting(false);
            }
            if (!theirs.isEmpty() && !recs.ReplacePwdAllRecords(theirs, &cats))
                return QString();
            addRecord(recs, cats.findExact(QStringLiteral("Bank")), {"From copy", "copy-secret"});
            CloseDataLayer(cats, recs);
        }
        fx.openAndLoad();
        if (!mine.isEmpty()) {
            CheckValidPwd(mine);
            SetLockFlagForTesting(false);
        }
        return copy;
    }

private slots:
    void offeredMergedAndMovedAside()
    {
        ModelFixture fx;
        const QString copy = prepare(fx);
        QVERIFY(!copy.isEmpty());
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Yes); // merge it now
        boxes.queueAnswer(QMessageBox::Yes); // with these counts
        int changed = 0;
        OfferConflictCopies(nullptr, &fx.categories, &fx.records, [&] { ++changed; });
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY(boxes.shown()[0].text.contains(QLatin1String(CopyName)));
        QVERIFY2(boxes.shown()[1].text.contains(QLatin1String("1 added, 0 updated")),
                 qPrintable(boxes.shown()[1].text));
        QCOMPARE(changed, 1);
        QCOMPARE(titles(fx.records), (QStringList{"Both", "From copy"}));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(QFile::exists(QFileInfo(copy).absoluteDir().filePath(QStringLiteral("merged/") +
                                                                     QLatin1String(CopyName))));
        // In the file too, and not offered again.
        fx.openAndLoad();
        QCOMPARE(titles(fx.records), (QStringList{"Both", "From copy"}));
        QVERIFY(FindConflictCopies(fx.dataPath()).isEmpty());
    }

    void declinedLeavesEverything_data()
    {
        QTest::addColumn<int>("yesBefore"); // answers Yes before the No
        QTest::newRow("the offer") << 0;
        QTest::newRow("the counts") << 1;
    }
    void declinedLeavesEverything()
    {
        QFETCH(int, yesBefore);
        ModelFixture fx;
        const QString copy = prepare(fx);
        const QByteArray before = fileBytes(fx.dataPath());
        CMessageBoxRecorder boxes;
        for (int i = 0; i < yesBefore; ++i)
            boxes.queueAnswer(QMessageBox::Yes);
        boxes.queueAnswer(QMessageBox::No);
        int changed = 0;
        OfferConflictCopies(nullptr, &fx.categories, &fx.records, [&] { ++changed; });
        QCOMPARE(changed, 0);
        QVERIFY(QFile::exists(copy));
        QCOMPARE(titles(fx.records), QStringList{"Both"});
        QCOMPARE(fileBytes(fx.dataPath()), before);
    }

    // The copy has another password: asked for, and the merged record
    // stored under this file's.
    void otherPasswordIsAsked()
    {
        ModelFixture fx;
        const QString copy = prepare(fx, QStringLiteral("mine"), QStringLiteral("theirs"));
        QVERIFY(!copy.isEmpty());
        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Yes);
        boxes.queueAnswer(QMessageBox::Yes);
        bool asked = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgPassword*>(modal);
            QVERIFY(dlg);
            asked = true;
            dlg->passwordEdit()->setText(QStringLiteral("theirs"));
            dlg->accept();
        });
        OfferConflictCopies(nullptr, &fx.categories, &fx.records, [] {});
        QVERIFY(asked);
        QCOMPARE(titles(fx.records), (QStringList{"Both", "From copy"}));
        QVERIFY(!fileBytes(fx.dataPath()).contains("copy-secret"));
        fx.openAndLoad();
        QVERIFY(CheckValidPwd(QStringLiteral("mine")));
        SetLockFlagForTesting(false);
        QCOMPARE(titles(fx.records), (QStringList{"Both", "From copy"}));
    }
};

QTEST_MAIN(TstPvMergeDlg)
#include "tst_pv_merge_dlg.moc"
