import QtQuick
import QtQuick.Controls
import Veltrasa

// An article's category: navy on light navy, a light navy tint on dark pages.
Rectangle {
    id: pill
    property string text

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: AppTheme.chipRadius
    color: Qt.rgba(Theme.emphasis.r, Theme.emphasis.g, Theme.emphasis.b, 0.12)

    Label {
        id: label
        objectName: "categoryText"
        anchors.centerIn: parent
        text: pill.text
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.chipLabelSize
        font.weight: Font.DemiBold
        color: Theme.emphasis
    }
}
