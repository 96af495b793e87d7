import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The title and the small print under it of one row of an administration sheet.
ColumnLayout {
    id: texts
    property string title
    property string subtitle

    Layout.fillWidth: true
    spacing: 2

    Label {
        Layout.fillWidth: true
        text: texts.title
        textFormat: Text.PlainText
        color: Theme.text
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Label {
        Layout.fillWidth: true
        text: texts.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.secondaryText
        font.pixelSize: 12
    }
}
