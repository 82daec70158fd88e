// Categories: name order, look-ups, id allocation, the stored 264-byte record and loading odd
// records.
#include "tests/support/modelfixture.h"

namespace
{

// Checks the category list and its stored records at two levels. The list tests build categories
// in memory and look at order, look-up and id choice without a file. The record tests open a data
// file through ModelFixture, write or plant records through the shared _AppFile, then compare both
// the loaded categories and the raw bytes that PlainFile reads back. Planting has to come after
// the open and before LoadAll, or the loaded list would not show the planted record. A category
// that is not linked into a list stays with the test that made it.
CCategory* makeCategory(int id, const QString& name)
{
    auto* c = new CCategory;
    c->id = id;
    c->name = name;
    return c;
}

// Walks the list from first along next, so the result shows the linked order rather than the order
// of insertion. The cast holds because these tests link nothing but categories.
QStringList names(const CCategories& list)
{
    QStringList out;
    for (const CDListNode* n = list.first; n; n = n->next)
        out << static_cast<const CCategory*>(n)->name;
    return out;
}

// A raw category record as another program might have stored it.
QByteArray rawCategory(qint32 id, qint32 prot, const QByteArray& name, int size = 264)
{
    // The buffer is never smaller than a full record while the fields go in, so the fixed offsets
    // exist even when a short record is wanted.
    QByteArray rec(qMax(size, 264), '\0');
    putLe32(rec, 0, id);
    putLe32(rec, 4, prot);
    // The length is given so that the two zero bytes count as part of the eight replaced.
    // Replacing as many bytes as are put in keeps the later offsets where they are.
    rec.replace(8, 8, QByteArray("icon_x\0\0", 8));
    rec.replace(40, int(name.size()), name);
    rec.replace(72, 5, "Label");
    // Cut or extended only now: at 60 bytes the name at 40 survives and the label at 72 is lost,
    // while at 400 the full record is followed by extra bytes.
    rec.resize(size);
    return rec;
}

} // namespace

class TstPvCategory : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the rule: the first free id above the lowest one in use, and only when nothing
    // is free up to the last id, the search starts again from 0. So 0 and 2 give 1, 5 alone gives
    // 6 and not 0, and 898 alone gives 0. An id far outside the range, as int max, must neither
    // overflow the search nor push the result up.
    void createNew_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty list") << QList<int>{} << 0;
        QTest::newRow("0 1 2") << QList<int>{0, 1, 2} << 3;
        QTest::newRow("gap at 1") << QList<int>{0, 2} << 1;
        QTest::newRow("below lowest not reused") << QList<int>{5} << 6;
        QTest::newRow("3 4") << QList<int>{3, 4} << 5;
        QTest::newRow("0 1 3") << QList<int>{0, 1, 3} << 2;
        QTest::newRow("unsorted ids") << QList<int>{11, 0, 4, 1, 2, 3} << 5;
        QTest::newRow("last id in use falls back below") << QList<int>{898} << 0;
        QTest::newRow("gap before the last id") << QList<int>{5, 898} << 6;
        QTest::newRow("stored id at int max") << QList<int>{2, 2147483647} << 3;
    }
    void createNew()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, expected);
        CCategories list;
        for (int i = 0; i < ids.size(); ++i)
            list.Append(makeCategory(ids[i], QStringLiteral("c%1").arg(i)));
        CCategory* c = list.CreateNew();
        QVERIFY(c);
        QCOMPARE(c->id, expected);
        QVERIFY(!c->isProtected && c->name.isEmpty() && c->iconName.isEmpty());
        QCOMPARE(list.count, int(ids.size())); // not linked
        // Never linked, as the unchanged count shows, so it has to be deleted here.
        delete c;
    }

    void createNewWhenEveryIdIsTaken()
    {
        CCategories list;
        // The bound is inclusive: with MaxId itself left out, one id would be free and CreateNew
        // would have something to return.
        for (int id = 0; id <= CCategory::MaxId; ++id)
            list.Append(makeCategory(id, QString::number(id)));
        QCOMPARE(list.CreateNew(), nullptr);
    }

    // Names order by character codes; an exact duplicate is refused.
    void nameOrder_data()
    {
        QTest::addColumn<QStringList>("inserted");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("defaults") << QStringList{"Web Login", "Bank", "Email", "Calling Card"}
                                  << QStringList{"Bank", "Calling Card", "Email", "Web Login"};
        // Z is 0x5A and b is 0x62, so plain code order puts Zoo first where a dictionary order
        // would not. By the same rule BANK comes before Bank.
        QTest::newRow("capital Z before small b")
            << QStringList{"bank", "Zoo"} << QStringList{"Zoo", "bank"};
        QTest::newRow("prefix first")
            << QStringList{"Banking", "Bank"} << QStringList{"Bank", "Banking"};
        QTest::newRow("case variants both kept")
            << QStringList{"Bank", "BANK"} << QStringList{"BANK", "Bank"};
        QTest::newRow("exact duplicate refused")
            << QStringList{"Bank", "Email", "Bank"} << QStringList{"Bank", "Email"};
    }
    void nameOrder()
    {
        QFETCH(QStringList, inserted);
        QFETCH(QStringList, order);
        CCategories list;
        for (const QString& name : inserted) {
            CCategory* c = makeCategory(list.count, name);
            // A refused category is not linked and still belongs to the caller.
            if (!list.InsertSeq(c, false))
                delete c;
        }
        QCOMPARE(names(list), order);
    }

    void findIgnoresCaseAndTakesTheFirst()
    {
        CCategories list;
        for (const char* name : {"Bank", "BANK", "Email"})
            list.InsertSeq(makeCategory(list.count, QString::fromLatin1(name)), false);
        CCategory* first = static_cast<CCategory*>(list.first);
        // BANK was inserted second but sorts first, so the look-ups below must return it even for
        // "Bank", which matches the other entry exactly.
        QCOMPARE(first->name, QStringLiteral("BANK"));
        QCOMPARE(list.find(QStringLiteral("Bank")), first);
        QCOMPARE(list.find(QStringLiteral("bAnK")), first);
        QCOMPARE(list.find(QStringLiteral("email"))->name, QStringLiteral("Email"));
        QCOMPARE(list.find(QStringLiteral("Mail")), nullptr);
    }

    // Names match when their capitals (QString::toUpper) do: every pair of
    // Latin-1 characters, the sharp s against "SS", and names beyond Latin-1.
    void findMatchesCapitals()
    {
        // The expected answer comes from toUpper itself, over 256 times 256 pairs. The small x and
        // y around the stored character against capitals in the wanted name make every match
        // depend on ignoring case.
        for (int a = 0; a < 256; ++a) {
            CCategories list;
            const QString name = QStringLiteral("x") + QChar(a) + QStringLiteral("y");
            list.InsertSeq(makeCategory(0, name), false);
            for (int b = 0; b < 256; ++b) {
                const QString wanted = QStringLiteral("X") + QChar(b) + QStringLiteral("Y");
                const bool same = name.toUpper() == wanted.toUpper();
                // Compared by hand so that a failure names the two character codes.
                if (bool(list.find(wanted)) != same)
                    QFAIL(qPrintable(QStringLiteral("%1 against %2").arg(a).arg(b)));
            }
        }
        // Capitals can change a name's length: the sharp s becomes SS, so six characters match
        // seven. "Stras" ends halfway through that SS and must not match, nor may a wanted name
        // that is only the beginning of the stored one.
        const struct {
            const char16_t* name;
            const char16_t* wanted;
            bool found;
        } cases[] = {
            {u"Stra\u00dfe", u"STRASSE", true},
            {u"Stra\u00dfe", u"strasse", true},
            {u"STRASSE", u"stra\u00dfe", true},
            {u"Stra\u00dfe", u"Strase", false},
            {u"Stra\u00dfe", u"Stras", false},
            {u"\u00b5-Bank", u"\u039c-BANK", true},
            {u"\u0393ata", u"\u03b3ATA", true},
            {u"\u0393ata", u"\u03b3AT", false},
            {u"", u"", true},
            {u"Web", u"", false},
        };
        for (const auto& c : cases) {
            CCategories list;
            list.InsertSeq(makeCategory(0, QString::fromUtf16(c.name)), false);
            QCOMPARE(bool(list.find(QString::fromUtf16(c.wanted))), c.found);
        }
    }

    void getCategoryFallsBackToTheFirst()
    {
        CCategories list;
        QCOMPARE(list.GetCategory(0), nullptr);
        list.InsertSeq(makeCategory(3, QStringLiteral("Web")), false);
        // Inserted last but first in name order, so an unknown id must give Bank; falling back to
        // the oldest entry or the lowest id would give Web.
        list.InsertSeq(makeCategory(7, QStringLiteral("Bank")), false);
        QCOMPARE(list.GetCategory(3)->name, QStringLiteral("Web"));
        QCOMPARE(list.GetCategory(42)->name, QStringLiteral("Bank"));
        QCOMPARE(list.GetCategory(-1)->name, QStringLiteral("Bank"));
    }

    void defaultsLoadInNameOrder()
    {
        ModelFixture fx;
        fx.openAndLoad();
        QCOMPARE(names(fx.categories),
                 (QStringList{"Bank", "Calling Card", "Combination lock", "Computer Login",
                              "Credit Card", "Email", "Frequent Flyer", "Personal ID", "Serial No.",
                              "Software", "Voice Mail", "Web Login"}));
        CCategory* bank = fx.category("Bank");
        QCOMPARE(bank->id, 0);
        QVERIFY(bank->isProtected);
        QCOMPARE(bank->iconName, QStringLiteral("icon_dollar"));
        QCOMPARE(bank->labels[1], QStringLiteral("Account #"));
        QVERIFY(bank->labels[3].isEmpty());
        // A new file protects every category.
        for (CDListNode* n = fx.categories.first; n; n = n->next)
            QVERIFY2(static_cast<CCategory*>(n)->isProtected,
                     qPrintable(static_cast<CCategory*>(n)->name));
    }

    // Write, reload, and compare both the loaded category and the stored bytes.
    void writeRecordLayout()
    {
        ModelFixture fx;
        fx.openAndLoad();
        CCategory* c = fx.categories.CreateNew();
        // The twelve default categories hold ids 0 to 11.
        QCOMPARE(c->id, 12);
        c->name = QStringLiteral("Caf\u00e9");
        c->iconName = QStringLiteral("icon_world");
        c->isProtected = true;
        // Longer than its 32-byte slot: 31 characters and a closing zero are what should be stored
        // and loaded again.
        c->labels[0] = QString(40, QLatin1Char('x'));
        c->labels[5] = QStringLiteral("Last");
        // Written before it is linked, so storing a category does not depend on its being in the
        // list.
        QVERIFY(c->WriteRecord());
        QVERIFY(fx.categories.InsertSeq(c, false));
        QVERIFY(c->WriteRecord()); // replaces: still one record under the key
        const qint64 size = QFileInfo(fx.dataPath()).size();
        QVERIFY(c->WriteRecord());
        // Writing the same content again must not make the file grow.
        QCOMPARE(QFileInfo(fx.dataPath()).size(), size);

        PlainFile file(fx.dataPath());
        // The record key is 101 plus the id, here 101 + 12, just past the range marker at key 100.
        const QByteArray rec = file.records.value(113);
        QCOMPARE(rec.size(), 264);
        QCOMPARE(le32(rec, 0), 12);
        QCOMPARE(le32(rec, 4), 1);
        QCOMPARE(rec.mid(8, 11), QByteArray("icon_world\0", 11));
        // Stored as Latin-1, so the accented letter takes one byte; in UTF-8 it would take two.
        QCOMPARE(rec.mid(40, 6), QByteArray("Caf\xe9\0\0", 6));
        QCOMPARE(rec.mid(72, 32), QByteArray(31, 'x') + QByteArray(1, '\0'));
        // Labels start at 72 and take 32 bytes each: the sixth is at 72 + 5 * 32 = 232 and ends at
        // 264, the record's end.
        QCOMPARE(rec.mid(232, 5), QByteArray("Last\0", 5));

        fx.close();
        fx.openAndLoad();
        CCategory* back = fx.categories.GetCategory(12);
        // GetCategory gives the first category for an unknown id, so the name is what shows that
        // id 12 really came back.
        QCOMPARE(back->name, QStringLiteral("Caf\u00e9"));
        QCOMPARE(back->labels[0], QString(31, QLatin1Char('x')));
        QVERIFY(back->isProtected);
        QCOMPARE(fx.categories.count, 13);
    }

    // One fault per row: the ids are just outside either end of the range with a good name, and
    // the euro sign, which Latin-1 lacks, comes with a good id.
    void writeRecordRefusals_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("id past the range") << 899 << "Fine";
        QTest::newRow("negative id") << -1 << "Fine";
        QTest::newRow("not Latin-1") << 20 << QString::fromUtf8("Euro \u20ac");
    }
    void writeRecordRefusals()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        ModelFixture fx;
        fx.open();
        const QByteArray before = PlainFile(fx.dataPath()).bytes;
        CCategory c;
        c.id = id;
        c.name = name;
        QVERIFY(!c.WriteRecord());
        // The whole file is compared, so a refusal has to come before any byte is written.
        QCOMPARE(PlainFile(fx.dataPath()).bytes, before);
    }

    // Records in the category range that this program would not write.
    void loadOddRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("isProtected");
        QTest::addColumn<QString>("label");
        // Any value other than zero counts as protected.
        QTest::newRow("protected 7") << rawCategory(40, 7, "Odd") << true << "Label";
        QTest::newRow("short record") << rawCategory(40, 0, "Odd", 60) << false << "";
        QTest::newRow("long record") << rawCategory(40, 1, "Odd", 400) << true << "Label";
        QByteArray unterminated = rawCategory(40, 0, "Odd");
        // No zero byte ends this label, so loading must stop at the end of the slot. All 32
        // characters are kept, one more than a label written by this program has.
        unterminated.replace(72, 32, QByteArray(32, 'L'));
        QTest::newRow("label fills its slot") << unterminated << false << QString(32, 'L');
    }
    void loadOddRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, isProtected);
        QFETCH(QString, label);
        ModelFixture fx;
        fx.open();
        // Key 141 is 101 + 40, matching the id inside the record.
        QVERIFY(_AppFile->AddRecord(141, record.constData(), record.size()));
        fx.categories.LoadAll();
        QCOMPARE(fx.categories.count, 13);
        CCategory* odd = fx.category("Odd");
        QVERIFY(odd);
        QCOMPARE(odd->id, 40);
        QCOMPARE(odd->isProtected, isProtected);
        QCOMPARE(odd->iconName, QStringLiteral("icon_x"));
        QCOMPARE(odd->labels[0], label);

        // Written back in our own form: 264 bytes, protected as 1 or 0.
        QVERIFY(odd->WriteRecord());
        const QByteArray stored = PlainFile(fx.dataPath()).records.value(141);
        QCOMPARE(stored.size(), 264);
        // The 7 of the first row is stored as 1.
        QCOMPARE(le32(stored, 4), isProtected ? 1 : 0);
    }

    // Twins come from renaming a category to another's name: both load, the
    // lower key first, so that each keeps its own records and protection.
    void duplicateNamesBothLoad()
    {
        ModelFixture fx;
        fx.open();
        const QByteArray a = rawCategory(30, 0, "Twin");
        const QByteArray b = rawCategory(31, 1, "Twin");
        // The higher key is added first, so the order checked below can only come from the keys,
        // not from the order of adding.
        QVERIFY(_AppFile->AddRecord(132, b.constData(), b.size()));
        QVERIFY(_AppFile->AddRecord(131, a.constData(), a.size()));
        fx.categories.LoadAll();
        QCOMPARE(fx.categories.count, 14);
        QCOMPARE(fx.category("Twin")->id, 30);
        const CCategory* second = fx.categories.GetCategory(31);
        QCOMPARE(second->id, 31);
        QVERIFY(second->isProtected);
        // The twins are neighbours, lower key first. InsertSeq refuses such a duplicate in the
        // name order test, but loading must keep both.
        QCOMPARE(static_cast<const CCategory*>(second->prev)->id, 30);
    }

    // A lost marker is damage, not an empty range: loaded as none, the
    // records took no protection and a password change skipped them all.
    void missingMarkerStillLoadsByKey()
    {
        ModelFixture fx;
        fx.open();
        // DeleteRecord removes the record that FindRecord has just found, so the order of the two
        // calls matters.
        QVERIFY(_AppFile->FindRecord(DataKeys::CategoryMarker) && _AppFile->DeleteRecord());
        fx.categories.LoadAll();
        QCOMPARE(fx.categories.count, 12);
        QCOMPARE(static_cast<CCategory*>(fx.categories.first)->name, QStringLiteral("Bank"));
        // Reopened, the file says so and refuses changes.
        fx.close();
        // The note and the refusal are checked on a fresh open, which finds the marker gone from
        // the stored file.
        fx.open();
        QVERIFY2(_AppCfg->DamageNote().contains("the category range marker (key 100) is missing"),
                 qPrintable(_AppCfg->DamageNote()));
        QVERIFY(_AppFile->IsReadOnly());
        QVERIFY(!_AppCfg->save());
    }
};

// Runs the slots without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstPvCategory)
#include "tst_pv_category.moc"
