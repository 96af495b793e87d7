import QtQuick
import QtQuick.Controls
import Veltrasa

// A content text that may carry sub/superscript markup. Without markup it is plain text, as every
// other content text; with it, rich text made by MathMarkup from the escaped content. The line
// spacing goes inside the rich text, where Qt counts it in the height the layouts read.
Label {
    id: label

    property string markup
    property real lineSpacing: 1.0
    readonly property bool marked: MathMarkup.marked(label.markup)

    text: label.marked ? MathMarkup.richText(label.markup, label.lineSpacing) : label.markup
    textFormat: label.marked ? Text.RichText : Text.PlainText
    lineHeight: label.marked ? 1.0 : label.lineSpacing
    wrapMode: Text.Wrap
    Accessible.name: label.marked ? MathMarkup.plainText(label.markup) : label.markup
}
