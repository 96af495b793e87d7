/*
 * Sends strings with _{...} and ^{...} groups through MathMarkup and compares the rich text, the
 * plain text and the well-formed and has-markup answers with tables of expected results. Qt Test
 * calls each _data function first and then runs the function of the same base name once for each
 * row. The rich text cases also strip the renderer's own tags and search what is left, which
 * catches escaping slips independently of the expected strings. The last case loads MathText into
 * a QML scene and compares measured sizes, because how large a script is drawn cannot be read from
 * the markup.
 */
#include "core/app_startup.h"
#include "core/utils/math_markup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Adds the wrapper that toRichText puts around its result, so the table rows can hold the inner
// part alone. With pre-wrap, runs of spaces survive in rich text, which would otherwise collapse
// them.
QString inBlock(const QString& body)
{
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + body + QStringLiteral("</div>");
}

// What is left of rich text once the tags the renderer may write are taken out.
QString withoutOwnTags(const QString& rich)
{
    // The wrapper is matched only at the very start and the very end, so a div anywhere else stays
    // in the remainder and fails the check for angle brackets. The object is static because the
    // pattern would otherwise be compiled again on each call.
    static const QRegularExpression own(
        QStringLiteral(R"(^<div style="white-space:pre-wrap">|</div>$|</?su[bp]>|<br>)"));
    // QString::remove edits in place, so it works on a copy and the caller's string stays as it
    // was.
    return QString(rich).remove(own);
}

} // namespace

// Sub/superscript markup: how content texts become rich text, and that content never becomes markup.
class MathMarkupTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a source text with the expected inner rich text. Only outermost groups become
    // sub and sup tags; a group inside another is written with characters instead, as the nested
    // rows show.
    void richText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        QTest::newRow("no markup") << "v = u + at"
                                   << "v = u + at";
        QTest::newRow("subscript") << "v_{rms} = √(3RT/M)"
                                   << "v<sub>rms</sub> = √(3RT/M)";
        QTest::newRow("superscripts") << "x^{2} + y^{2}"
                                      << "x<sup>2</sup> + y<sup>2</sup>";
        QTest::newRow("sub and sup on one base") << "∫_{0}^{π/2}"
                                                 << "∫<sub>0</sub><sup>π/2</sup>";
        // The inner _{a} becomes the single character ₐ, since tags are not nested. The next row
        // does the same with ².
        QTest::newRow("nested, letters with Unicode forms") << "e^{−E_{a}/RT}"
                                                            << "e<sup>−Eₐ/RT</sup>";
        QTest::newRow("nested superscript in a subscript") << "a_{n^{2}}"
                                                           << "a<sub>n²</sub>";
        // The g keeps a plain underscore here, giving Δn_g inside the superscript, while the
        // top-level groups p and c still get tags.
        QTest::newRow("nested, no Unicode form keeps its marker") << "K_{p} = K_{c}(RT)^{Δn_{g}}"
                                                                  << "K<sub>p</sub> = K<sub>c</sub>(RT)<sup>Δn_g</sup>";
        // Brackets mark where the inner group ends: without them a_i+q would read as a_i plus q.
        QTest::newRow("nested longer text is bracketed") << "x^{a_{i+q}}"
                                                         << "x<sup>a_(i+q)</sup>";
        // The first level becomes a tag, the second a bracketed ^(...), and the third keeps its
        // source form ^{c}.
        QTest::newRow("deeper nesting stays written") << "x^{a^{b^{c}}}"
                                                      << "x<sup>a^(b^{c})</sup>";
        // The C++ literal holds one backslash. It is dropped from the output and the group after
        // it stays as written, braces included.
        QTest::newRow("escaped subscript") << "a\\_{b}"
                                           << "a_{b}";
        QTest::newRow("escaped superscript beside markup") << "\\^{x} and x^{2}"
                                                           << "^{x} and x<sup>2</sup>";
        // A backslash that does not stand before a marker is ordinary text and is kept, so the
        // path loses nothing.
        QTest::newRow("backslash elsewhere") << "C:\\path_{1}"
                                             << "C:\\path<sub>1</sub>";
        QTest::newRow("unclosed group") << "x^{2 + y"
                                        << "x^{2 + y";
        // The outer group never closes, so its marker is plain text. The inner one then counts as
        // outermost and gets a real sup tag instead of the Unicode form a nested group would have.
        QTest::newRow("unclosed outer, closed inner") << "a_{b^{c}"
                                                      << "a_{b<sup>c</sup>";
        QTest::newRow("stray closing brace") << "x}^{2}"
                                             << "x}<sup>2</sup>";
        // Inner braces are counted in pairs: the group ends at the second closing brace, and the
        // inner pair is content.
        QTest::newRow("braces inside a group") << "x^{{1,2}}"
                                               << "x<sup>{1,2}</sup>";
        QTest::newRow("empty group") << "x_{}"
                                     << "x<sub></sub>";
        QTest::newRow("marker at the end") << "x^{"
                                           << "x^{";
        // A line break becomes a br tag, while the two spaces are passed through and rely on the
        // wrapper's pre-wrap.
        QTest::newRow("spaces and line breaks kept") << "a  b\nc^{2}"
                                                     << "a  b<br>c<sup>2</sup>";
        QTest::newRow("tag in content") << "<b>bold</b> x^{2}"
                                        << "&lt;b&gt;bold&lt;/b&gt; x<sup>2</sup>";
        QTest::newRow("image in content") << "<img src=\"file:///etc/passwd\">_{1}"
                                          << "&lt;img src=&quot;file:///etc/passwd&quot;&gt;<sub>1</sub>";
        QTest::newRow("script in a group") << "_{<script>alert(1)</script>}"
                                           << "<sub>&lt;script&gt;alert(1)&lt;/script&gt;</sub>";
        // An entity typed in the content is escaped once more, so the reader sees the characters
        // as typed and not a less-than sign.
        QTest::newRow("entity in content") << "&lt; stays x^{2}"
                                           << "&amp;lt; stays x<sup>2</sup>";
        QTest::newRow("link in content") << "<a href=\"https://x.test\">go</a>^{2}"
                                         << "&lt;a href=&quot;https://x.test&quot;&gt;go&lt;/a&gt;<sup>2</sup>";
        // Content inside a group is escaped too, so it cannot end the sub tag early.
        QTest::newRow("closing our own tag") << "x_{</sub><b>}"
                                             << "x<sub>&lt;/sub&gt;&lt;b&gt;</sub>";
    }
    void richText()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        QCOMPARE(MathMarkup::toRichText(text), inBlock(body));
        // Whatever the content, no tag but the renderer's own survives and every & starts an entity.
        const QString rest = withoutOwnTags(MathMarkup::toRichText(text));
        // Content brackets should have become entities, so one found here is either unescaped
        // content or a tag the helper does not know. A new renderer tag must therefore be added to
        // withoutOwnTags as well.
        QVERIFY2(!rest.contains(u'<') && !rest.contains(u'>'), qPrintable(rest));
        // The lookahead rejects an ampersand unless amp, lt, gt or quot and a semicolon follow.
        // The remainder is printed on failure to show the offending place.
        QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("&(?!(amp|lt|gt|quot);)"))), qPrintable(rest));
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("no markup") << "v_rms & x^2"
                                   << "v_rms & x^2";
        // Plain text keeps the marker and drops the braces around a single word or number, as in
        // v_rms and x^2.
        QTest::newRow("one word") << "v_{rms} = x^{2}"
                                  << "v_rms = x^2";
        // Group text that is more than one word gets round brackets, since e^−t/τ would no longer
        // show how far the exponent reaches.
        QTest::newRow("longer text bracketed") << "e^{−t/τ}"
                                               << "e^(−t/τ)";
        QTest::newRow("nested") << "K_{c}(RT)^{Δn_{g}}"
                                << "K_c(RT)^(Δn_g)";
        QTest::newRow("escaped") << "a\\_{b}"
                                 << "a_{b}";
        QTest::newRow("unclosed") << "x^{2"
                                  << "x^{2";
        // Nothing is escaped in this direction, unlike toRichText, so the result must not be
        // handed to a rich text view.
        QTest::newRow("tags stay text") << "<b>x</b>^{2}"
                                        << "<b>x</b>^2";
    }
    void plainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(MathMarkup::toPlainText(text), plain);
    }

    // The two answers are independent: the rows cover markup that is malformed, and text that is
    // malformed without holding any markup.
    void wellFormed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<bool>("marked");
        QTest::newRow("plain") << "v = u + at" << true << false;
        QTest::newRow("ad-hoc forms are not markup") << "v_rms, x^2, e^(−t/τ)" << true << false;
        QTest::newRow("groups") << "∫_{0}^{π/2} e^{−E_{a}/RT}" << true << true;
        QTest::newRow("literal braces") << "{1, 2, 3}" << true << false;
        // An escaped group counts as markup although nothing is raised or lowered, because the
        // backslash still has to be taken out before display.
        QTest::newRow("escaped group") << "\\_{x}" << true << true;
        QTest::newRow("unclosed") << "x^{2" << false << true;
        QTest::newRow("stray closing") << "x}" << false << false;
        // Three levels are rejected while two pass, as E_{a} inside an exponent does in the groups
        // row. Rendering still accepts this text, see the deeper nesting row in richText_data.
        QTest::newRow("too deep") << "x^{a^{b^{c}}}" << false << true;
    }
    void wellFormed()
    {
        QFETCH(QString, text);
        QFETCH(bool, wellFormed);
        QFETCH(bool, marked);
        QCOMPARE(MathMarkup::isWellFormed(text), wellFormed);
        QCOMPARE(MathMarkup::hasMarkup(text), marked);
    }

    // Hostile sizes: nothing is lost and the work stays linear (a cubic parser never returns here).
    void longAndDeepInputKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("many unclosed groups") << QStringLiteral("x^{").repeated(50000);
        // Here all 20000 groups are closed, one inside the other, so a parser that recursed for
        // each level would need as many stack frames.
        QTest::newRow("deep nesting") << QStringLiteral("x^{").repeated(20000) + QStringLiteral("}").repeated(20000);
        QTest::newRow("long flat text") << QStringLiteral("a_{i}<b>&").repeated(30000);
    }
    void longAndDeepInputKeepsEveryCharacter()
    {
        QFETCH(QString, text);
        const QString rich = MathMarkup::toRichText(text);
        // The tags must go before counting, because the wrapper's white-space contains an i that
        // would spoil the comparison below.
        const QString rest = withoutOwnTags(rich);
        QVERIFY(!rest.contains(u'<'));
        // The first two rows contain x but no i, the third i but no x, so each row is really
        // checked by one of the two letters. The entities for <, > and & contain neither.
        QCOMPARE(rest.count(u'x'), text.count(u'x'));
        QCOMPARE(rest.count(u'i'), text.count(u'i'));
        QCOMPARE(MathMarkup::toPlainText(text).count(u'x'), text.count(u'x'));
    }

    // The component in a real scene: plain text stays plain, markup is drawn smaller, and lines are
    // spaced alike whether the text has markup from the start or gains it later.
    void componentDrawsMarkupAndLeavesPlainTextAlone()
    {
        QQmlEngine engine;
        AppStartup::prepareEngine(engine);
        QQmlComponent component(&engine);
        // The aliases on the root make the items reachable through root->property, since QML ids
        // are not visible from C++. Every item that a check needs must have one.
        component.setData(R"(
            import QtQuick
            import Veltrasa
            Column {
                width: 600
                property alias plain: plain
                property alias adHoc: adHoc
                property alias marked: marked
                property alias unspaced: unspaced
                property alias spacedMarked: spacedMarked
                property alias switched: switched
                MathText { id: plain; width: 600; markup: "<b>x</b> & x2x2x2"; font.pixelSize: 30 }
                MathText { id: adHoc; width: 600; markup: "x2x2x2x2"; font.pixelSize: 30 }
                MathText { id: marked; width: 600; markup: "x^{2}x_{2}x^{2}x_{2}"; font.pixelSize: 30 }
                MathText { id: unspaced; width: 120; markup: "v_{a} v_{b} v_{c} v_{d} v_{e} v_{f}"; font.pixelSize: 30 }
                MathText { id: spacedMarked; width: 120; markup: "v_{a} v_{b} v_{c} v_{d} v_{e} v_{f}"; lineHeight: 1.5; font.pixelSize: 30 }
                MathText { id: switched; width: 120; markup: "v a v b v c v d v e v f"; lineHeight: 1.5; font.pixelSize: 30 }
            })",
            QUrl(QStringLiteral("qrc:/test/MathScene.qml")));
        // Declared after the engine and so destroyed before it, as objects created by an engine
        // must be.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QQuickWindow window;
        // This sets the visual parent only; the unique_ptr still owns the root.
        qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
        // Gives a null pointer for a name without an alias, and the checks use the result
        // unguarded.
        auto item = [&](const char* name) { return root->property(name).value<QQuickItem*>(); };

        QCOMPARE(item("plain")->property("text").toString(), QStringLiteral("<b>x</b> & x2x2x2"));
        QCOMPARE(item("plain")->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(item("marked")->property("textFormat").toInt(), int(Qt::RichText));
        // Both items show the same eight characters, x2 four times at 30 pixels, so only smaller
        // scripts can make the marked one narrower.
        QVERIFY2(item("marked")->implicitWidth() < item("adHoc")->implicitWidth(),
            "sub- and superscripts are not drawn smaller");

        // The quiz shows one question after another in the same item.
        item("switched")->setProperty("markup", item("spacedMarked")->property("markup"));
        QCOMPARE(item("switched")->property("textFormat").toInt(), int(Qt::RichText));
        // Several lines (rich text reports no line count): taller than the one line of `marked`.
        QVERIFY(item("unspaced")->property("contentHeight").toReal()
            > 1.5 * item("marked")->property("contentHeight").toReal());
        // Same text, width and font size as unspaced, so the line height of 1.5 is the only cause
        // of a difference.
        const qreal spaced = item("spacedMarked")->property("contentHeight").toReal();
        QVERIFY2(spaced > item("unspaced")->property("contentHeight").toReal(), "the lines are not spaced");
        QCOMPARE(item("switched")->property("contentHeight").toReal(), spaced);
    }
};

// The scene test opens a QQuickWindow, so this needs the GUI application that QTEST_GUILESS_MAIN
// would not create.
QTEST_MAIN(MathMarkupTest)
#include "tst_math_markup.moc"
