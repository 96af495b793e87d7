pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The formula bank: one subject's formulas by chapter, a search, the saved filter, and a star on
// every formula.
Page {
    id: page
    objectName: "formulaBankScreen"

    readonly property real columnWidth: Math.min(page.width - 32, AppTheme.contentMaxWidth)

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Formula Bank")
        showBack: true
        onBackClicked: Navigation.back()
    }

    FormulaBankModel { id: bank }
    Component.onCompleted: bank.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: bank.load
        onRetryClicked: bank.runLoad()
    }

    ColumnLayout {
        anchors.fill: parent
        visible: bank.load.ready
        spacing: 0

        TextField {
            id: search
            objectName: "formulaSearchField"
            Layout.preferredWidth: page.columnWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            leftPadding: 40
            placeholderText: qsTr("Search formulas…")
            color: Theme.text
            placeholderTextColor: Theme.secondaryText
            selectByMouse: true
            onTextChanged: bank.query = search.text
            MaterialIcon {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 22
                color: Theme.secondaryText
            }
        }

        SubjectChipRow {
            objectName: "subjectChips"
            Layout.preferredWidth: page.columnWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            model: bank.subjects
            selectedSubjectId: bank.selectedSubjectId
            onChosen: (subjectId) => bank.selectedSubjectId = subjectId

            SavedFilterChip {
                objectName: "savedFilterChip"
                selected: bank.savedOnly
                onClicked: bank.savedOnly = !bank.savedOnly
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "formulasEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
                visible: bank.empty
                text: qsTr("No formulas match your search.")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.secondaryText
                font.pixelSize: AppTheme.bodyTextSize
            }

            ListView {
                id: formulaList
                objectName: "formulaList"
                anchors.fill: parent
                visible: !bank.empty
                model: bank.sections
                clip: true
                topMargin: 12
                bottomMargin: 16
                ScrollBar.vertical: ScrollBar {}

                // A row is a chapter's head or one of its formulas; each makes only its own item.
                delegate: Item {
                    id: row
                    required property int index
                    required property int kind
                    required property string sectionKey
                    required property string chapterName
                    required property string countText
                    required property bool expanded
                    required property string formulaId
                    required property string title
                    required property string expression
                    required property string description
                    required property color color
                    required property bool saved

                    width: formulaList.width
                    height: childrenRect.height

                    Repeater {
                        model: row.kind === FormulaSectionsModel.SectionRow ? 1 : 0
                        delegate: FormulaSectionHeader {
                            objectName: "formulaSection_" + row.sectionKey
                            width: page.columnWidth
                            x: (row.width - width) / 2
                            // Sections stand apart; a section's formulas sit close under it.
                            y: row.index > 0 ? 10 : 0
                            chapterName: row.chapterName
                            countText: row.countText
                            expanded: row.expanded
                            onClicked: bank.sections.toggleSection(row.index)
                        }
                    }
                    Repeater {
                        model: row.kind === FormulaSectionsModel.FormulaRow ? 1 : 0
                        delegate: FormulaCard {
                            objectName: "formulaCard_" + row.formulaId
                            width: page.columnWidth - 16
                            x: (row.width - width) / 2
                            y: 8
                            title: row.title
                            expression: row.expression
                            description: row.description
                            subjectColor: row.color
                            saved: row.saved
                            onStarClicked: UserProgressProvider.runToggleFavoriteFormula(row.formulaId)
                        }
                    }
                }
            }
        }
    }
}
