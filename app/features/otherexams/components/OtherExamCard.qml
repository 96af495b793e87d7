import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One exam for reference: a school icon, its short name over who conducts it, then its full name
// and what it is.
Rectangle {
    id: card
    property string shortName
    property string fullName
    property string description
    property string conductingBody

    implicitHeight: column.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider
    Accessible.role: Accessible.StaticText
    Accessible.name: card.shortName + ", " + card.fullName

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: Qt.rgba(AppTheme.amber.r, AppTheme.amber.g, AppTheme.amber.b, 0.15)
                MaterialIcon { anchors.centerIn: parent; name: "school"; size: 24; color: AppTheme.amber }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "examShortName"
                    Layout.fillWidth: true
                    text: card.shortName
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: AppTheme.cardTitleSize
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Label {
                    objectName: "examConductingBody"
                    Layout.fillWidth: true
                    text: card.conductingBody
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: AppTheme.chipLabelSize
                    color: Theme.secondaryText
                }
            }
        }
        Label {
            objectName: "examFullName"
            Layout.fillWidth: true
            text: card.fullName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.bodyTextSize
            font.weight: Font.DemiBold
            color: Theme.text
        }
        Label {
            objectName: "examDescription"
            Layout.fillWidth: true
            text: card.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.bodyTextSize
            lineHeight: 1.3
            color: Theme.secondaryText
        }
    }
}
