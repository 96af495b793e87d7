import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One official document: a PDF icon, its label, its type as a badge in the type's colour, and
// the sign that it opens outside the app.
AbstractButton {
    id: row
    property string label
    property string docType
    property color badgeColor
    readonly property color badgeTone: Theme.tone(row.badgeColor)

    implicitHeight: Math.max(52, row.contentItem.implicitHeight + 20)
    Accessible.name: row.label + ", " + row.docType

    background: TappableCardBackground { control: row }
    contentItem: RowLayout {
        spacing: 10
        MaterialIcon { Layout.leftMargin: 12; name: "picture_as_pdf"; size: 22; color: AppTheme.red }
        Label {
            Layout.fillWidth: true
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Theme.text
        }
        Rectangle {
            objectName: "docTypeBadge"
            implicitWidth: badgeText.implicitWidth + 16
            implicitHeight: badgeText.implicitHeight + 8
            radius: 8
            color: Qt.rgba(row.badgeTone.r, row.badgeTone.g, row.badgeTone.b, 0.14)
            Label {
                id: badgeText
                anchors.centerIn: parent
                text: row.docType
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Bold
                color: row.badgeTone
            }
        }
        MaterialIcon { Layout.rightMargin: 12; name: "open_in_new"; size: 20; color: Theme.secondaryText }
    }
}
