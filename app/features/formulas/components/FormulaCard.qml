import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One formula: a bar in its subject's colour, the title with the star that saves it, the
// expression on a tint of that colour, and the description when there is one.
Rectangle {
    id: card
    property string title
    property string expression
    property string description
    property color subjectColor: AppTheme.navy
    property bool saved

    signal starClicked()

    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: Theme.surface
    border.color: Theme.divider
    clip: true

    Rectangle {
        width: 4
        height: parent.height
        color: card.subjectColor
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 18
        anchors.rightMargin: 8
        anchors.topMargin: 10
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            MathText {
                objectName: "formulaTitle"
                Layout.fillWidth: true
                markup: card.title
                font.pixelSize: AppTheme.cardTitleSize
                font.weight: Font.Bold
                color: Theme.text
            }
            IconToolButton {
                objectName: "formulaStar"
                implicitWidth: 40
                implicitHeight: 40
                font.pixelSize: 22
                iconName: card.saved ? "star" : "star_border"
                label: card.saved ? qsTr("Remove from saved") : qsTr("Save formula")
                showToolTip: true
                Material.foreground: card.saved ? AppTheme.orange : Theme.secondaryText
                onClicked: card.starClicked()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.rightMargin: 10
            implicitHeight: expressionText.implicitHeight + 20
            radius: 8
            color: Qt.rgba(card.subjectColor.r, card.subjectColor.g, card.subjectColor.b, 0.08)
            MathText {
                id: expressionText
                objectName: "formulaExpression"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                markup: card.expression
                font.pixelSize: AppTheme.cardTitleSize
                font.weight: Font.Bold
                color: Theme.tone(card.subjectColor)
            }
        }
        MathText {
            objectName: "formulaDescription"
            Layout.fillWidth: true
            Layout.rightMargin: 10
            visible: card.description !== ""
            markup: card.description
            font.pixelSize: AppTheme.captionSize
            color: Theme.secondaryText
        }
    }
}
