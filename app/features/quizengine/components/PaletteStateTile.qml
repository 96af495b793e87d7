import QtQuick
import Veltrasa

// A question's state as the exam hall draws it: grey square not visited, red not answered, green
// answered, purple circle marked for review, with a green tick when it is also answered.
Item {
    id: tile

    property int questionState: QuestionStates.NotVisited
    property string label
    property bool current: false

    readonly property bool marked: tile.questionState === QuestionStates.MarkedForReview
                                   || tile.questionState === QuestionStates.AnsweredAndMarkedForReview

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        objectName: "stateTileShape"
        anchors.fill: parent
        radius: tile.marked ? width / 2 : 8
        color: tile.questionState === QuestionStates.NotVisited ? Theme.notVisitedTile
             : tile.questionState === QuestionStates.NotAnswered ? Theme.notAnsweredTile
             : tile.questionState === QuestionStates.Answered ? Theme.answeredTile : Theme.markedTile
        border.width: tile.questionState === QuestionStates.NotVisited ? 1 : 0
        border.color: Theme.fieldBorder
    }
    // Where the quiz stands: a ring around the tile, in whatever state it is.
    Rectangle {
        visible: tile.current
        anchors.fill: parent
        anchors.margins: -4
        radius: tile.marked ? width / 2 : 11
        color: "transparent"
        border.width: 2
        border.color: Theme.emphasis
    }
    Text {
        anchors.centerIn: parent
        text: tile.label
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: tile.questionState === QuestionStates.NotVisited ? Theme.notVisitedTileText : Theme.stateTileText
    }
    Rectangle {
        objectName: "answeredTick"
        visible: tile.questionState === QuestionStates.AnsweredAndMarkedForReview
        width: 16
        height: 16
        radius: 8
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -3
        anchors.bottomMargin: -3
        color: Theme.answeredTile
        border.width: 1.5
        border.color: Theme.surface
        MaterialIcon {
            anchors.centerIn: parent
            name: "check"
            size: 12
            color: Theme.stateTileText
        }
    }
}
