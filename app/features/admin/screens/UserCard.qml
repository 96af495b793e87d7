import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One account in the administrator's list, tappable as a whole. Texts and colours come with the
// account's row.
AbstractButton {
    id: card
    property string email
    property string displayName
    property string initials
    property color avatarColor
    readonly property color avatarTone: Theme.tone(card.avatarColor)
    property string roleTag
    property color roleTagColor
    property var tags: []
    property string createdText

    objectName: "userCard_" + email
    implicitHeight: row.implicitHeight + 28
    padding: 14
    hoverEnabled: true
    Accessible.name: displayName + ", " + email

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: card.hovered ? Qt.tint(Theme.surface, Qt.rgba(0.1, 0.24, 0.56, 0.04)) : Theme.surface
        border.color: Theme.divider
        border.width: 1
    }

    contentItem: RowLayout {
        id: row
        spacing: 14

        Rectangle {
            id: avatar
            Layout.alignment: Qt.AlignTop
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: Qt.rgba(card.avatarTone.r, card.avatarTone.g, card.avatarTone.b, 0.14)
            Text {
                objectName: "cardInitials"
                anchors.centerIn: parent
                text: card.initials
                textFormat: Text.PlainText
                color: card.avatarTone
                font.pixelSize: 16
                font.weight: Font.Bold
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            // The name as wide as it is, the tag right after it; the name is elided only when
            // the two do not fit.
            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(name.implicitHeight, roleTag.implicitHeight)
                Text {
                    id: name
                    objectName: "cardName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (roleTag.visible ? roleTag.width + 8 : 0))
                    text: card.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.text
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Tag {
                    id: roleTag
                    objectName: "cardRoleTag"
                    x: name.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.roleTag !== ""
                    text: card.roleTag
                    color: card.roleTagColor
                }
            }
            Text {
                objectName: "cardEmail"
                Layout.fillWidth: true
                text: card.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.secondaryText
                font.pixelSize: 12
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6
                Repeater {
                    model: card.tags
                    delegate: Tag {
                        required property var modelData
                        objectName: "cardTag_" + modelData.text
                        text: modelData.text
                        color: modelData.color
                    }
                }
                Text {
                    objectName: "cardCreated"
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: card.createdText
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 11
                }
            }
        }

        MaterialIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "settings"
            size: 20
            color: Theme.secondaryText
        }
    }
}
