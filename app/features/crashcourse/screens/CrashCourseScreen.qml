pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The day-by-day crash-course plan as a checklist; the ticked days live in the progress holder.
FeatureGate {
    id: gate
    objectName: "crashCourseScreen"
    featureKey: "crash_course"
    featureTitle: qsTr("40-Day Crash Course")

    Page {
        id: page
        anchors.fill: parent
        background: Rectangle { color: Theme.pageBackground }

        header: PageTopBar {
            title: qsTr("40-Day Crash Course")
            showBack: true
            onBackClicked: Navigation.back()
        }

        CrashCourseModel { id: course }
        Component.onCompleted: course.runLoad()

        LoadStatePane {
            anchors.fill: parent
            load: course.load
            onRetryClicked: course.runLoad()
        }

        ScrollingColumn {
            objectName: "crashCourseList"
            anchors.fill: parent
            visible: course.load.ready

            Rectangle {
                objectName: "crashCourseProgress"
                Layout.fillWidth: true
                implicitHeight: progressColumn.implicitHeight + 32
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.color: Theme.divider

                ColumnLayout {
                    id: progressColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Your progress")
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: Theme.text
                        }
                        Label {
                            objectName: "progressCount"
                            text: course.progressText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: AppTheme.orange
                        }
                    }
                    Rectangle {
                        objectName: "progressTrack"
                        Layout.fillWidth: true
                        implicitHeight: 8
                        radius: 4
                        color: Theme.divider
                        Rectangle {
                            objectName: "progressFill"
                            width: parent.width * course.progressFraction
                            height: parent.height
                            radius: parent.radius
                            color: AppTheme.orange
                        }
                    }
                }
            }

            Repeater {
                model: course.days
                delegate: CrashCourseDayCard {
                    id: dayCard
                    required property int index
                    required property int day
                    required title
                    required tasks
                    required done
                    objectName: "crashCourseDay_" + dayCard.index
                    Layout.fillWidth: true
                    onToggleRequested: course.runToggleDay(dayCard.day)
                }
            }
        }
    }
}
