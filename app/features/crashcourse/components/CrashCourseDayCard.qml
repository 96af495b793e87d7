import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One day of the plan: a checkbox, the title (struck through once done) and the tasks as small
// labels that wrap. A tap anywhere on the card, or on its checkbox, asks for the day to be toggled.
AbstractButton {
    id: card
    property string title
    property var tasks: []
    property bool done: false

    signal toggleRequested()

    implicitHeight: card.contentItem.implicitHeight
    onClicked: card.toggleRequested()
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: card.done
    Accessible.name: card.title

    background: TappableCardBackground { control: card }

    contentItem: RowLayout {
        spacing: 8

        // Drawn here rather than a Material CheckBox, whose indicator image the offscreen
        // scene graph never frees.
        AbstractButton {
            id: box
            objectName: "dayCheckBox"
            checkable: false
            checked: card.done
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 14
            Layout.leftMargin: 12
            implicitWidth: 20
            implicitHeight: 20
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: box.checked
            Accessible.name: card.title
            onClicked: card.toggleRequested()
            background: Rectangle {
                radius: 3
                color: box.checked ? AppTheme.orange : "transparent"
                border.width: box.checked ? 0 : 2
                border.color: Theme.secondaryText
            }
            contentItem: MaterialIcon {
                visible: box.checked
                name: "check"
                size: 16
                color: "white"
            }
        }
        // The title's first line sits level with the box.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 16
            Layout.bottomMargin: 14
            Layout.rightMargin: 14
            spacing: 8
            Label {
                objectName: "dayTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.Bold
                font.strikeout: card.done
                color: card.done ? Theme.secondaryText : Theme.text
            }
            Flow {
                Layout.fillWidth: true
                visible: card.tasks.length > 0
                spacing: 6
                Repeater {
                    model: card.tasks
                    delegate: Label {
                        id: task
                        required property string modelData
                        width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
                        text: task.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 4
                        bottomPadding: 4
                        font.pixelSize: AppTheme.chipLabelSize
                        color: Theme.text
                        background: Rectangle { radius: 10; color: Theme.chipBackground; border.color: Theme.divider }
                    }
                }
            }
        }
    }
}
