pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Every question's number, green once answered and outlined where the quiz stands; a tap goes there.
BottomSheet {
    id: sheet
    objectName: "paletteSheet"

    required property QuizSessionModel session

    Label {
        text: qsTr("Question palette")
        font.pixelSize: 18
        font.weight: Font.Bold
        color: Theme.text
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 10
        Repeater {
            model: sheet.session.palette
            delegate: AbstractButton {
                id: cell
                required property int index
                required property int number
                required property bool answered
                required property bool current
                objectName: "paletteTile" + cell.index
                width: 40
                height: 40
                Accessible.name: qsTr("Question %1").arg(cell.number) + (cell.answered ? qsTr(", answered") : "")
                onClicked: {
                    sheet.session.goTo(cell.index)
                    sheet.close()
                }
                background: Rectangle {
                    radius: 10
                    color: cell.answered ? AppTheme.green : Theme.pageBackground
                    border.width: cell.current ? 2 : 1
                    border.color: cell.current ? Theme.emphasis : Theme.divider
                }
                contentItem: Text {
                    text: cell.number
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: cell.answered ? "white" : Theme.text
                }
            }
        }
    }
}
