/*
 * Turns the markup into rich or plain text in two steps: a parser builds a tree of text runs and
 * groups, and a recursive writer walks it. The parser pairs all braces before it builds anything,
 * so a marker opens a group only when its closing brace is known. Malformed markup still yields a
 * tree, with the offending characters kept as text and a flag cleared. Only the well-formedness
 * check reads that flag; both writers ignore it.
 */
#include "core/utils/math_markup.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr int deepestGroup = 2; // a group inside a group, no further

// Unicode forms for a group inside a group: Qt lowers or raises a run of text once only.
constexpr std::u16string_view lowerable = u"0123456789+-−=()aehijklmnoprstuvxβγρφχ";
// Matched by position with the list above, where hyphen and minus sign share one lowered form. The
// assertion below compares lengths only, so a new letter must go to the same place in both lists.
constexpr std::u16string_view lowered = u"₀₁₂₃₄₅₆₇₈₉₊₋₋₌₍₎ₐₑₕᵢⱼₖₗₘₙₒₚᵣₛₜᵤᵥₓᵦᵧᵨᵩᵪ";
constexpr std::u16string_view raisable = u"0123456789+-−=()abcdefghijklmnoprstuvwxyz";
constexpr std::u16string_view raised = u"⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁻⁼⁽⁾ᵃᵇᶜᵈᵉᶠᵍʰⁱʲᵏˡᵐⁿᵒᵖʳˢᵗᵘᵛʷˣʸᶻ";
static_assert(lowerable.size() == lowered.size() && raisable.size() == raised.size());

// A node is either text or a group, never both: a group leaves `text` empty and keeps its content
// in `inner`. `x_{i^{2}}` becomes the text x and a `_` group that holds the text i and a `^`
// group.
struct Piece {
    QChar marker; // '_' or '^' for a group, null for text
    QString text;
    std::vector<Piece> inner;
};

struct Parsed {
    std::vector<Piece> pieces;
    bool wellFormed = true;
};

bool isMarker(QChar c)
{
    return c == u'_' || c == u'^';
}

// Does all its work in the constructor and keeps only a reference to the text, which must outlive
// it; the finished pieces own their strings.
class Parser {
public:
    explicit Parser(const QString& text)
        : m_text(text)
        , m_match(std::size_t(text.size()), -1)
        , m_escaped(std::size_t(text.size()), false)
    {
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\\' && i + 2 < text.size() && isMarker(text[i + 1]) && text[i + 2] == u'{') {
                m_escaped[std::size_t(i)] = true;
                ++i; // the marker is a plain character; its brace still pairs with a closing one
            } else if (text[i] == u'{') {
                open.push_back(i);
            } else if (text[i] == u'}') {
                if (open.empty()) {
                    m_result.wellFormed = false;
                } else {
                    m_match[std::size_t(open.back())] = i;
                    open.pop_back();
                }
            }
        }
        // Braces still open here keep -1 in `m_match`, so a marker before one of them is written
        // out as text.
        if (!open.empty())
            m_result.wellFormed = false;
        m_result.pieces = pieces(0, text.size(), 1);
    }

    Parsed result() && { return std::move(m_result); }

private:
    std::vector<Piece> pieces(qsizetype from, qsizetype to, int depth)
    {
        std::vector<Piece> out;
        QString run;
        for (qsizetype i = from; i < to; ++i) {
            if (m_escaped[std::size_t(i)])
                continue; // the backslash goes; what it escapes follows as text
            // The match is also -1 when the next character is no opening brace, so a lone `_` or
            // `^` falls through to plain text. The look back at the previous character stops an
            // escaped marker from opening a group.
            const qsizetype close = i + 1 < to && isMarker(m_text[i]) && !(i > 0 && m_escaped[std::size_t(i - 1)])
                ? m_match[std::size_t(i + 1)]
                : -1;
            if (close < 0) {
                run += m_text[i];
                continue;
            }
            // Depth 1 is the text itself and depth 2 the inside of a group, so a marker met at
            // depth 3 is refused. Its braces and content then follow as ordinary characters.
            if (depth > deepestGroup) {
                m_result.wellFormed = false;
                run += m_text[i];
                continue;
            }
            // The text gathered so far must go out before the group, or the pieces would change
            // order.
            if (!run.isEmpty())
                out.push_back({ QChar(), std::exchange(run, {}), {} });
            // The content starts after the marker and its brace and ends before the closing one;
            // the jump to `close` then lets the loop step past it.
            out.push_back({ m_text[i], {}, pieces(i + 2, close, depth + 1) });
            i = close;
        }
        if (!run.isEmpty())
            out.push_back({ QChar(), run, {} });
        return out;
    }

    const QString& m_text;
    std::vector<qsizetype> m_match; // index of the closing brace for each opening one
    std::vector<bool> m_escaped;    // backslashes that escape a marker
    Parsed m_result;
};

Parsed parse(const QString& text)
{
    return Parser(text).result();
}

QString plain(const std::vector<Piece>& pieces)
{
    QString out;
    for (const Piece& piece : pieces) {
        if (piece.marker.isNull()) {
            out += piece.text;
            continue;
        }
        const QString inner = plain(piece.inner);
        // Brackets keep the extent of a longer group visible: `x^{2}` gives x^2, `x^{n+1}` gives
        // x^(n+1), and an empty group gives ().
        const bool oneWord = !inner.isEmpty()
            && (inner.size() == 1
                || std::all_of(inner.begin(), inner.end(), [](QChar c) { return c.isLetterOrNumber(); }));
        out += piece.marker;
        out += oneWord ? inner : QStringLiteral("(") + inner + QStringLiteral(")");
    }
    return out;
}

// The group's text in Unicode sub/superscript letters, or empty when one of them has none.
QString unicodeForm(QChar marker, const QString& text)
{
    const std::u16string_view from = marker == u'_' ? lowerable : raisable;
    const std::u16string_view to = marker == u'_' ? lowered : raised;
    QString out;
    for (QChar c : text) {
        const std::size_t at = from.find(c.unicode());
        if (at == std::u16string_view::npos)
            return {};
        out += QChar(to[at]);
    }
    return out;
}

QString rich(const std::vector<Piece>& pieces, int depth)
{
    QString out;
    for (const Piece& piece : pieces) {
        if (piece.marker.isNull()) {
            out += QString(piece.text).replace(u'\n', QStringLiteral("<br>"));
        } else if (depth == 1) {
            const QString tag = piece.marker == u'_' ? QStringLiteral("sub") : QStringLiteral("sup");
            // Both arguments are filled in by a single call, so a %1 in the content is not taken
            // for a placeholder.
            out += QStringLiteral("<%1>%2</%1>").arg(tag, rich(piece.inner, depth + 1));
        } else {
            const QString text = plain(piece.inner);
            const QString unicode = unicodeForm(piece.marker, text);
            // One character without a Unicode form sends the whole group back to its marker: an
            // inner `_{a}` becomes ₐ, an inner `_{A}` stays _A.
            out += unicode.isEmpty() ? plain({ piece }) : unicode;
        }
    }
    return out;
}

} // namespace

bool MathMarkup::hasMarkup(const QString& text)
{
    return text.contains(QLatin1String("_{")) || text.contains(QLatin1String("^{"));
}

QString MathMarkup::toRichText(const QString& text)
{
    // Escaped before anything else: no character of the content can open a tag or an entity.
    const QString escaped = text.toHtmlEscaped();
    // Escaping leaves backslashes, markers and braces alone, so the parser still finds the groups
    // afterwards.
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + rich(parse(escaped).pieces, 1)
        + QStringLiteral("</div>");
}

QString MathMarkup::toPlainText(const QString& text)
{
    return hasMarkup(text) ? plain(parse(text).pieces) : text;
}

bool MathMarkup::isWellFormed(const QString& text)
{
    return parse(text).wellFormed;
}
