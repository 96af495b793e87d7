pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The practice tab: one subject's chapters at a time, each starting its own quiz.
Page {
    id: page
    objectName: "practiceHomeScreen"

    // Still set by the shell; quizzes open through Navigation.
    property bool showBack: false
    property bool showMenu: false
    signal menuClicked()
    readonly property int columnMaxWidth: 860

    background: Rectangle { color: Theme.pageBackground }

    PracticeHomeModel {
        id: practice
        onQuizReady: (session) => Navigation.push(Navigation.Quiz, { session: session })
        onMessage: (text) => toast.show(text)
    }

    header: PageTopBar {
        title: qsTr("Chapter-wise Practice")
        showBack: page.showBack
        onBackClicked: Navigation.back()
        showMenu: page.showMenu
        onMenuClicked: page.menuClicked()
    }

    LoadStatePane {
        anchors.fill: parent
        load: practice.load
        onRetryClicked: practice.runLoad()
    }

    ColumnLayout {
        anchors.fill: parent
        visible: practice.load.ready
        spacing: 0

        Rectangle {
            objectName: "practiceBanner"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.maximumWidth: page.columnMaxWidth
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: bannerRow.implicitHeight + 24
            radius: AppTheme.cardRadius
            color: Qt.rgba(1, 0.54, 0, Theme.dark ? 0.16 : 0.1)
            RowLayout {
                id: bannerRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                MaterialIcon { name: "emoji_events"; size: 22; color: AppTheme.orange }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Every attempt updates your All India Ranking on the monthly leaderboard.")
                    wrapMode: Text.Wrap
                    color: Theme.text
                    font.pixelSize: 13
                }
            }
        }

        ListView {
            objectName: "subjectChips"
            Layout.fillWidth: true
            Layout.maximumWidth: page.columnMaxWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 40
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: practice.subjects
            delegate: SubjectChip {
                id: subjectChip
                required subjectId
                required property string name
                objectName: "subjectChip_" + subjectChip.subjectId
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                label: subjectChip.name
                selected: practice.selectedSubjectId === subjectChip.subjectId
                onClicked: practice.selectedSubjectId = subjectChip.subjectId
            }
        }

        ListView {
            id: chapterList
            objectName: "chapterList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            clip: true
            spacing: 10
            topMargin: 8
            bottomMargin: 16
            model: practice.chapters
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: chapterEntry
                required property string chapterId
                required property string name
                required property string detail
                required property color color
                required property string icon
                width: chapterList.width
                height: 76

                AbstractButton {
                    id: card
                    objectName: "chapterCard_" + chapterEntry.chapterId
                    width: Math.min(chapterList.width - 32, page.columnMaxWidth)
                    x: (chapterList.width - width) / 2
                    height: parent.height
                    Accessible.name: chapterEntry.name + ", " + chapterEntry.detail
                    onClicked: practice.runStartChapter(chapterEntry.chapterId)
                    background: Rectangle {
                        radius: AppTheme.cardRadius
                        color: card.hovered ? Qt.tint(Theme.surface, Qt.rgba(0.1, 0.24, 0.56, 0.04)) : Theme.surface
                        border.color: Theme.divider
                    }
                    contentItem: RowLayout {
                        spacing: 14
                        Rectangle {
                            Layout.leftMargin: 14
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 12
                            readonly property color tone: chapterEntry.color
                            color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: chapterEntry.icon
                                size: 22
                                color: parent.tone
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: chapterEntry.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: Theme.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: chapterEntry.detail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: Theme.secondaryText
                            }
                        }
                        Button {
                            objectName: "startChapterButton_" + chapterEntry.chapterId
                            Layout.rightMargin: 12
                            text: qsTr("Start")
                            font.weight: Font.DemiBold
                            enabled: !practice.busy
                            Material.background: Theme.dark ? "#2A3A66" : "#E1E8F8"
                            Material.foreground: Theme.dark ? "white" : AppTheme.navy
                            Material.elevation: 0
                            Accessible.name: qsTr("Start ") + chapterEntry.name
                            onClicked: practice.runStartChapter(chapterEntry.chapterId)
                        }
                    }
                }
            }
        }
    }

    TransientMessage {
        id: toast
    }
}
