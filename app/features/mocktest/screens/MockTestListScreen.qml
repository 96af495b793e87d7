import QtQuick
import QtQuick.Controls
import Veltrasa

// The mock tests of the content bank with the latest score of each; every one starts through the
// instructions sheet.
FeatureGate {
    id: gate
    objectName: "mockTestListScreen"
    featureKey: "mock_tests"
    featureTitle: qsTr("Mock Tests")

    Page {
        id: page
        anchors.fill: parent
        background: Rectangle { color: Theme.pageBackground }

        header: PageTopBar {
            title: qsTr("Mock Tests")
            showBack: true
            onBackClicked: Navigation.back()
        }

        MockTestListModel { id: mocks }
        Component.onCompleted: mocks.runLoad()

        LoadStatePane {
            anchors.fill: parent
            load: mocks.load
            onRetryClicked: mocks.runLoad()
        }

        Label {
            objectName: "mockTestsEmpty"
            anchors.centerIn: parent
            visible: mocks.load.ready && cards.count === 0
            text: qsTr("No mock tests yet.")
            color: Theme.secondaryText
            font.pixelSize: 15
        }

        ScrollingColumn {
            anchors.fill: parent
            visible: mocks.load.ready
            TestCardRepeater {
                id: cards
                model: mocks.tests
                onStartRequested: (row) => sheet.showTestInstructionsSheet(mocks.tests.instructions(row))
            }
        }

        TestInstructionsSheet { id: sheet }
    }
}
