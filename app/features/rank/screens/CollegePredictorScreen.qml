import QtQuick
import QtQuick.Controls
import Veltrasa

// An All India Rank and a category to the institutes and branches it reaches, best first. The
// list may hold thousands of rows, so it is a ListView with the form as its header.
Page {
    id: page
    objectName: "collegePredictorScreen"

    // The estimated rank when opened from the rank predictor; 0 for none.
    property int initialRank: 0

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("College Predictor")
        showBack: true
        onBackClicked: Navigation.back()
    }

    CollegePredictorModel { id: college }
    Component.onCompleted: college.prefillRank(page.initialRank)

    ListView {
        id: list
        objectName: "collegeList"
        // Reached by the header and the cards through ListView.view.
        readonly property CollegePredictorModel predictor: college
        readonly property real columnWidth: Math.min(width - 32, 640)

        anchors.fill: parent
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: college.matches

        header: CollegePredictorForm {
            x: (ListView.view.width - width) / 2
            width: ListView.view.columnWidth
            predictor: ListView.view.predictor
            // The form grows or shrinks with the outcome; the view would keep the first card in
            // place and push the form up out of sight.
            onHeightChanged: ListView.view.positionViewAtBeginning()
        }
        delegate: CollegeCard {
            x: (ListView.view.width - width) / 2
            width: ListView.view.columnWidth
        }
        footer: Item { height: 24 }
    }
}
