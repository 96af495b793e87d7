pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrasa

// The cards of a TestListModel, one under another in the column that holds this repeater.
Repeater {
    id: cards

    signal startRequested(int row)

    delegate: TestCard {
        id: card
        required property int index
        required testId
        required title
        required examType
        required badge
        required attempted
        required duration
        required questionCount
        required actionLabel
        objectName: "testCard_" + card.testId
        Layout.fillWidth: true
        onStartClicked: cards.startRequested(card.index)
    }
}
