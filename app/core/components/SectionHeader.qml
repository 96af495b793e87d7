import QtQuick
import QtQuick.Controls
import Veltrasa

// A bold heading at the start of a section.
Label {
    property string title
    text: title
    textFormat: Text.PlainText
    font.pixelSize: 16
    font.weight: Font.Bold
    color: Theme.text
    horizontalAlignment: Text.AlignLeft
    wrapMode: Text.WordWrap
}
