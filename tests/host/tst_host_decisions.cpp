/*
 * Checks decision functions that take plain values and return plain values. Most tests are table
 * driven: Qt Test calls the slot ending in _data to fill the rows, then runs the slot of the same
 * name without that ending once for a row. The two halves are tied together by column names and
 * types, so a column changed in one must be changed in the other.
 */
#include "platform/argument_text.h"
#include "platform/host_options.h"
#include "platform/title_bar_theme.h"
#include "platform/window_scaling.h"

#include <QTest>

// Lets the type travel in a QVariant, which addColumn and QFETCH need for a column of that type.
Q_DECLARE_METATYPE(HostOptions::Request)
Q_DECLARE_METATYPE(WindowRect)

namespace {

// UTF-16 units as they are, unpaired surrogates included.
QString units(std::initializer_list<char16_t> list)
{
    // The length is passed explicitly, so a zero unit inside the list does not end the string
    // early.
    return QString(reinterpret_cast<const QChar*>(std::data(list)), qsizetype(list.size()));
}

QString repeated(char16_t unit, qsizetype count)
{
    return QString(count, QChar(unit));
}

} // namespace

// The host's decisions that do not depend on the system: argument text, options, window scaling and
// the title bar's theme.
class HostDecisionsTest : public QObject {
    Q_OBJECT

private slots:
    void utf16ArgumentBecomesUtf8OrEmpty_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("ascii") << QStringLiteral("--self-test") << QByteArray("--self-test");
        QTest::newRow("empty") << QString() << QByteArray();
        // The literals are split because a hex escape takes in all hex digits that follow: \xAF
        // directly before c would be read as one longer escape.
        QTest::newRow("two-byte letters") << QStringLiteral("Ünïcödé")
                                          << QByteArray("\xC3\x9Cn\xC3\xAF"
                                                        "c\xC3\xB6"
                                                        "d\xC3\xA9");
        QTest::newRow("three-byte letters") << QStringLiteral(
            "भौतिकी") << QByteArray("\xE0\xA4\xAD\xE0\xA5\x8C\xE0\xA4\xA4\xE0\xA4\xBF\xE0\xA4\x95\xE0\xA5\x80");
        // 0xD83D gives 0x3D as the upper ten bits and 0xDE00 gives 0x200 as the lower ten, so the
        // code point is 0x10000 + 0xF400 + 0x200 = 0x1F600, four bytes in UTF-8.
        QTest::newRow("surrogate pair") << units({ u'a', 0xD83D, 0xDE00 }) << QByteArray("a\xF0\x9F\x98\x80");
        QTest::newRow("highest code point") << units({ 0xDBFF, 0xDFFF }) << QByteArray("\xF4\x8F\xBF\xBF");
        // One unpaired surrogate empties the whole argument: the readable "a" is not kept and no
        // replacement character is put in.
        QTest::newRow("high surrogate at the end") << units({ u'a', 0xD83D }) << QByteArray();
        QTest::newRow("high surrogate before a letter") << units({ 0xD83D, u'a' }) << QByteArray();
        // The last two units form a valid pair, but the first one has no partner, and that is
        // enough to refuse the text.
        QTest::newRow("two high surrogates") << units({ 0xD83D, 0xD83D, 0xDE00 }) << QByteArray();
        QTest::newRow("lone low surrogate") << units({ u'a', 0xDE00, u'b' }) << QByteArray();
        QTest::newRow("pair in the wrong order") << units({ 0xDE00, 0xD83D }) << QByteArray();
        // The function gets only a pointer, so the text ends at the first zero unit and "c" is
        // never seen.
        QTest::newRow("embedded null ends the argument") << units({ u'a', u'b', 0, u'c' }) << QByteArray("ab");
        // The limit is 32767 UTF-16 units, not counting the terminating zero.
        QTest::newRow("longest readable") << repeated(u'x', 32767) << QByteArray(32767, 'x');
        QTest::newRow("one unit too long") << repeated(u'x', 32768) << QByteArray();
        // 32766 units plus a pair make 32768, one too many; the result is empty, not a text cut
        // between the two halves.
        QTest::newRow("pair across the limit") << repeated(u'x', 32766) + units({ 0xD83D, 0xDE00 }) << QByteArray();
    }

    void utf16ArgumentBecomesUtf8OrEmpty()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, expected);
        // Copied with its full size, so an embedded zero reaches the function, and c_str() adds
        // the terminator it reads up to.
        const std::u16string terminated(reinterpret_cast<const char16_t*>(argument.utf16()), argument.size());
        QCOMPARE(QByteArray::fromStdString(ArgumentText::utf8FromUtf16(terminated.c_str())), expected);
    }

    void nullUtf16ArgumentIsEmpty() { QCOMPARE(ArgumentText::utf8FromUtf16(nullptr), std::string()); }

    void utf8ArgumentIsKeptOnlyWhenValid_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<bool>("valid");

        QTest::newRow("ascii") << QByteArray("--self-test") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("two-byte") << QByteArray("\xC3\xA9t\xC3\xA9") << true;
        QTest::newRow("three-byte") << QByteArray("\xE0\xA4\xAD") << true;
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
        // These bytes would decode to 0x110000, one past the highest code point 0x10FFFF of the
        // row above.
        QTest::newRow("beyond the highest code point") << QByteArray("\xF4\x90\x80\x80") << false;
        // Decodes to 0x2F, the slash, which fits in one byte; UTF-8 allows only the shortest form.
        // The next two rows spell the same slash in three and four bytes.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("overlong four-byte") << QByteArray("\xF0\x80\x80\xAF") << false;
        // Decodes to 0xD800, a surrogate, which has no place in UTF-8.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
        // E2 announces a sequence of three bytes, but the text ends after two; the valid "ab"
        // before it is not kept either.
        QTest::newRow("cut short") << QByteArray("ab\xE2\x82") << false;
        QTest::newRow("lone continuation byte") << QByteArray("a\x80"
                                                              "b")
                                                << false;
        QTest::newRow("continuation missing in the middle") << QByteArray("\xE2"
                                                                          "a\xAC")
                                                            << false;
        // E9 is a whole letter in Latin-1, while in UTF-8 it opens a three-byte sequence that
        // never follows here.
        QTest::newRow("latin-1 text") << QByteArray("caf\xE9") << false;
        QTest::newRow("byte FF") << QByteArray("\xFF") << false;
    }

    void utf8ArgumentIsKeptOnlyWhenValid()
    {
        QFETCH(QByteArray, argument);
        QFETCH(bool, valid);
        const std::string result = ArgumentText::validUtf8OrEmpty(argument.toStdString());
        QCOMPARE(QByteArray::fromStdString(result), valid ? argument : QByteArray());
    }

    void positionsLeftAfterToolkitOptions_data()
    {
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<QList<int>>("expected");

        // Of: program, "-style", "fusion", "fusion", "--self-test"
        QTest::newRow("nothing taken") << QList<int> { 0, 1, 2, 3, 4 } << QList<int> { 0, 1, 2, 3, 4 };
        // Positions 1 and 2 are taken. The "fusion" that stays is the one at 3, and an answer of
        // 0, 2, 4 would be wrong although the texts are the same.
        QTest::newRow("an option and its value taken") << QList<int> { 0, 3, 4 } << QList<int> { 0, 3, 4 };
        QTest::newRow("only the program left") << QList<int> { 0 } << QList<int> { 0 };
    }

    void positionsLeftAfterToolkitOptions()
    {
        QFETCH(QList<int>, kept);
        QFETCH(QList<int>, expected);
        // Separate copies of equal texts: survivors are told apart by where they are, not by text.
        std::vector<std::string> texts { "program", "-style", "fusion", "fusion", "--self-test" };
        // Holds pointers into `texts`, so that vector must not change from here on.
        std::vector<const char*> original;
        for (const std::string& text : texts)
            original.push_back(text.c_str());
        std::vector<const char*> remaining;
        for (int position : kept)
            remaining.push_back(original[position]);
        // Both lists share their pointers, and these are all that distinguishes the two "fusion"
        // entries.
        const std::vector<std::size_t> positions = ArgumentText::remainingPositions(original, remaining);
        QCOMPARE(QList<int>(positions.begin(), positions.end()), expected);
    }

    void optionDecidesWhatTheHostDoes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<HostOptions::Request>("expected");

        QTest::newRow("no arguments") << QStringList() << HostOptions::Request::Run;
        // This option is no request to the host itself, so the answer is the same as without
        // arguments.
        QTest::newRow("self-test runs the app") << QStringList { "--self-test" } << HostOptions::Request::Run;
        QTest::newRow("help") << QStringList { "--help" } << HostOptions::Request::ShowHelp;
        QTest::newRow("short help") << QStringList { "-h" } << HostOptions::Request::ShowHelp;
        QTest::newRow("version") << QStringList { "--version" } << HostOptions::Request::ShowVersion;
        QTest::newRow("version after other arguments")
            << QStringList { "-platform", "offscreen", "--version" } << HostOptions::Request::ShowVersion;
        // The order on the command line decides, not a fixed rank between help and version.
        QTest::newRow("first of the two wins")
            << QStringList { "--version", "--help" } << HostOptions::Request::ShowVersion;
        // Only the exact text counts: neither a longer word nor one without its dashes is taken
        // for an option.
        QTest::newRow("a lookalike is no option") << QStringList { "--versions", "help" } << HostOptions::Request::Run;
    }

    void optionDecidesWhatTheHostDoes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(HostOptions::Request, expected);
        std::vector<std::string> converted;
        for (const QString& argument : arguments)
            converted.push_back(argument.toStdString());
        QCOMPARE(HostOptions::requestFrom(converted), expected);
    }

    void helpListsEveryOption()
    {
        const QString help = QString::fromStdString(HostOptions::helpText("kalvoran_jee_2027"));
        QVERIFY(help.startsWith(QStringLiteral("Usage: kalvoran_jee_2027 [options]\n")));
        for (const char* option : { "--help", "--version", "--self-test", "--tours" })
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // The line break and the indentation belong to the expected text, so a new layout of the
        // help fails here as well.
        QVERIFY(
            help.contains(QStringLiteral("opens every page of the app once with a temporary profile and reports each;\n"
                                         "                 exit code 0 only when all pass")));
    }

    void windowIsScaledForTheMonitorDpi_data()
    {
        QTest::addColumn<WindowRect>("logical");
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<WindowRect>("expected");

        const WindowRect start { 10, 10, 1280, 720 };
        QTest::newRow("100 %") << start << 96u << WindowRect { 10, 10, 1280, 720 };
        // The factor is 120 / 96 = 1.25: 10 becomes 12.5 and is cut to 12, while 1280 and 720 give
        // exactly 1600 and 900.
        QTest::newRow("125 %, fractions dropped") << start << 120u << WindowRect { 12, 12, 1600, 900 };
        QTest::newRow("150 %") << start << 144u << WindowRect { 15, 15, 1920, 1080 };
        QTest::newRow("175 %") << start << 168u << WindowRect { 17, 17, 2240, 1260 };
        QTest::newRow("200 %") << start << 192u << WindowRect { 20, 20, 2560, 1440 };
        // Fractions are dropped towards zero: -101 * 1.5 = -151.5 becomes -151, where rounding
        // down would give -152.
        QTest::newRow("monitor left of the main one")
            << WindowRect { -101, -50, 800, 600 } << 144u << WindowRect { -151, -75, 1200, 900 };
    }

    void windowIsScaledForTheMonitorDpi()
    {
        QFETCH(WindowRect, logical);
        QFETCH(unsigned, dpi);
        QFETCH(WindowRect, expected);
        const WindowRect physical = WindowScaling::toPhysical(logical, dpi);
        // Compared as QRect, which QCOMPARE can both compare and print when the test fails.
        QCOMPARE(QRect(physical.x, physical.y, physical.width, physical.height),
            QRect(expected.x, expected.y, expected.width, expected.height));
    }

    void titleBarFollowsAppsUseLightTheme_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("expected");

        // The 0 is not passed on in this row. The next row does pass a 0 and expects dark, so an
        // unreadable setting must stay distinct from a stored zero.
        QTest::newRow("unreadable: left alone") << false << 0u << QStringLiteral("unchanged");
        QTest::newRow("0: dark apps") << true << 0u << QStringLiteral("dark");
        QTest::newRow("1: light apps") << true << 1u << QStringLiteral("light");
        QTest::newRow("any other value: light") << true << 2u << QStringLiteral("light");
    }

    void titleBarFollowsAppsUseLightTheme()
    {
        QFETCH(bool, readable);
        QFETCH(quint32, value);
        QFETCH(QString, expected);
        const std::optional<bool> dark
            = TitleBarTheme::darkFor(readable ? std::optional<std::uint32_t>(value) : std::nullopt);
        // The three outcomes are turned into words so that a failure prints them readably.
        QCOMPARE(!dark  ? QStringLiteral("unchanged")
                : *dark ? QStringLiteral("dark")
                        : QStringLiteral("light"),
            expected);
    }
};

// Creates no application object, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(HostDecisionsTest)
#include "tst_host_decisions.moc"
