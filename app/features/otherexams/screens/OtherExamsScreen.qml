pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Other entrance exams, for reference: who holds each and what it is. The cards do nothing.
Page {
    id: page
    objectName: "otherExamsScreen"
    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Other Competitive Exams")
        showBack: true
        onBackClicked: Navigation.back()
    }

    OtherExamsModel { id: exams }
    Component.onCompleted: exams.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: exams.load
        onRetryClicked: exams.runLoad()
    }

    ScrollingColumn {
        anchors.fill: parent
        visible: exams.load.ready
        Repeater {
            model: exams
            delegate: OtherExamCard {
                id: card
                required property string examId
                required shortName
                required fullName
                required description
                required conductingBody
                objectName: "examCard_" + card.examId
                Layout.fillWidth: true
            }
        }
    }
}
