pragma Singleton
import QtQuick
import Veltrasa

// The colours in force, following ThemeProvider; a mode change cross-fades every colour.
QtObject {
    readonly property bool dark: ThemeProvider.dark
    readonly property var scheme: AppTheme.colors(dark)

    property color pageBackground: scheme.pageBackground
    property color topBarText: scheme.topBarText
    property color surface: scheme.surface
    property color chipBackground: scheme.chipBackground
    property color unselectedTab: scheme.unselectedTab
    property color divider: scheme.divider
    property color text: scheme.text
    property color secondaryText: scheme.secondaryText
    property color formAccent: scheme.formAccent
    property color emphasis: scheme.emphasis
    property color fieldBorder: scheme.fieldBorder
    property color signInGroundTop: scheme.signInGroundTop
    property color signInGroundBottom: scheme.signInGroundBottom
    property color signInFieldFill: scheme.signInFieldFill
    property color formButton: scheme.formButton
    property color formButtonText: scheme.formButtonText
    property color errorText: scheme.errorText
    property color errorBoxBackground: scheme.errorBoxBackground
    property color errorBoxText: scheme.errorBoxText
    property color notVisitedTile: scheme.notVisitedTile
    property color notVisitedTileText: scheme.notVisitedTileText
    property color notAnsweredTile: scheme.notAnsweredTile
    property color answeredTile: scheme.answeredTile
    property color markedTile: scheme.markedTile
    property color stateTileText: scheme.stateTileText
    // A card or tile under the pointer: the surface with a trace of the emphasis colour.
    readonly property color hoveredSurface: Qt.tint(surface, Qt.rgba(emphasis.r, emphasis.g, emphasis.b, 0.05))

    // A palette colour shown as text or an icon on the page or a card, readable in either theme.
    function tone(colour: color): color {
        return AppTheme.toned(colour, dark)
    }

    Behavior on pageBackground { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on topBarText { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on surface { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on chipBackground { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on unselectedTab { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on divider { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on text { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on secondaryText { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on formAccent { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on emphasis { ColorAnimation { duration: AppTheme.crossFadeMs } }
    Behavior on fieldBorder { ColorAnimation { duration: AppTheme.crossFadeMs } }
    // The sign-in pages' colours switch at once: more Behaviors here crash Qt 6.4 as it creates
    // this singleton, and the mode never changes while those pages are shown.
}
