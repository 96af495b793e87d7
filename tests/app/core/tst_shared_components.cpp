/*
 * Checks the generated background symbols and the style given to each subject. The symbols are
 * tested first as a plain list, for repeatability and value ranges, and then through the model
 * that hands the same values to a view. The style test is a table from subject id to colour, icon
 * and label, including ids that are not known.
 */
#include "core/components/floating_symbols_model.h"
#include "core/components/subject_style.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// The rules behind the shared visual components.
class SharedComponentsTest : public QObject {
    Q_OBJECT

private slots:
    void symbolsAreTheSameEveryRunAndInTheirRanges()
    {
        const auto first = FloatingSymbolsModel::makeSymbols(22);
        const auto second = FloatingSymbolsModel::makeSymbols(22);
        QCOMPARE(int(first.size()), 22);
        for (std::size_t i = 0; i < first.size(); ++i) {
            QCOMPARE(first[i].x, second[i].x);
            QCOMPARE(first[i].phase, second[i].phase);
            // The lower bounds are included and the upper ones are not, so x stays below 1.
            QVERIFY(first[i].x >= 0 && first[i].x < 1);
            QVERIFY(first[i].size >= 26 && first[i].size < 58);
            QVERIFY(first[i].opacity >= 0.16 && first[i].opacity < 0.36);
        }
        // Icons repeat after 14 symbols and colours after 4, so these pairs must match.
        QCOMPARE(first[14].icon, first[0].icon);
        QCOMPARE(first[4].color, first[0].color);
        // Fewer symbols are the first ones of more.
        QCOMPARE(FloatingSymbolsModel::makeSymbols(18)[17].y, first[17].y);
        QVERIFY(FloatingSymbolsModel::makeSymbols(0).empty());

        FloatingSymbolsModel model;
        // In Fatal mode the tester aborts the test as soon as the model breaks the item model
        // rules, for instance while rows are added.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy counts(&model, &FloatingSymbolsModel::countChanged);
        model.setCount(3);
        model.setCount(9); // later changes have no effect
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(counts.count(), 1);
        // The model holds three symbols and the list 22, yet row 2 equals entry 2, because a
        // shorter set is the beginning of a longer one.
        QCOMPARE(model.index(2).data(FloatingSymbolsModel::OriginYRole).toDouble(), first[2].y);
        QCOMPARE(model.index(1).data(FloatingSymbolsModel::TintRole).value<QColor>(), first[1].color);
    }

    void subjectStyle_data()
    {
        QTest::addColumn<QString>("subjectId");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("physics") << "physics"
                                 << "#2e6fe0"
                                 << "bolt"
                                 << "Physics";
        QTest::newRow("chemistry") << "chemistry"
                                   << "#2fae73"
                                   << "science"
                                   << "Chemistry";
        QTest::newRow("maths") << "maths"
                               << "#d1481e"
                               << "functions"
                               << "Maths";
        // An unknown id gets the fallback colour and icon, and its label is the id with a capital
        // first letter.
        QTest::newRow("other") << "biology"
                               << "#1a3c8e"
                               << "menu_book"
                               << "Biology";
        // The lookup is case-sensitive: the label looks right, but colour and icon are the
        // fallback ones.
        QTest::newRow("case matters") << "Physics"
                                      << "#1a3c8e"
                                      << "menu_book"
                                      << "Physics";
        QTest::newRow("blank") << ""
                               << "#1a3c8e"
                               << "menu_book"
                               << "";
    }
    void subjectStyle()
    {
        QFETCH(QString, subjectId);
        QFETCH(QString, color);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        // QColor::name() gives lower-case #rrggbb, the form used in the table.
        QCOMPARE(SubjectStyle::colorOf(subjectId).name(), color);
        QCOMPARE(SubjectStyle::iconOf(subjectId), icon);
        QCOMPARE(SubjectStyle::labelOf(subjectId), label);
    }
};

QTEST_MAIN(SharedComponentsTest)
#include "tst_shared_components.moc"
