import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One institute and branch a rank reaches, with its closing rank; IITs in navy, others in green.
Rectangle {
    id: card
    required property string institute
    required property string instituteType
    required property string branch
    required property string closingRankText
    required property bool iit

    readonly property color accent: card.iit ? Theme.emphasis : AppTheme.green

    implicitHeight: content.implicitHeight + 24
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.35)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 10
            color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.14)
            Label {
                anchors.centerIn: parent
                width: parent.width - 4
                horizontalAlignment: Text.AlignHCenter
                text: card.instituteType
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.accent
                font.pixelSize: 12
                font.weight: Font.Bold
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: card.institute
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.text
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Label {
                Layout.fillWidth: true
                text: card.branch
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.secondaryText
                font.pixelSize: 12
            }
        }
        ColumnLayout {
            spacing: 0
            Label {
                Layout.alignment: Qt.AlignRight
                text: card.closingRankText
                color: card.accent
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Label {
                Layout.alignment: Qt.AlignRight
                text: qsTr("closing rank")
                color: Theme.secondaryText
                font.pixelSize: 11
            }
        }
    }
}
