import QtQuick
import QtQuick.Controls
import Veltrasa

// A content text that may carry sub/superscript markup. Without markup it is plain text, as every
// other content text; with it, rich text made by MathMarkup from the escaped content. Line spacing
// is the item's own `lineHeight` in both forms: Qt applies it to every block of rich text, so a
// spacing written into the rich text would be lost once the item's had changed.
Label {
    id: label

    property string markup
    readonly property bool marked: MathMarkup.marked(label.markup)

    text: label.marked ? MathMarkup.richText(label.markup) : label.markup
    textFormat: label.marked ? Text.RichText : Text.PlainText
    wrapMode: Text.Wrap
    Accessible.name: label.marked ? MathMarkup.plainText(label.markup) : label.markup
}
