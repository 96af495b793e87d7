#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours that differ between the light and the dark theme.
struct ThemeColors {
    Q_GADGET
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor topBarText MEMBER topBarText CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor chipBackground MEMBER chipBackground CONSTANT)
    Q_PROPERTY(QColor unselectedTab MEMBER unselectedTab CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor formAccent MEMBER formAccent CONSTANT)
    Q_PROPERTY(QColor emphasis MEMBER emphasis CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor signInGroundTop MEMBER signInGroundTop CONSTANT)
    Q_PROPERTY(QColor signInGroundBottom MEMBER signInGroundBottom CONSTANT)
    Q_PROPERTY(QColor signInFieldFill MEMBER signInFieldFill CONSTANT)
    Q_PROPERTY(QColor formButton MEMBER formButton CONSTANT)
    Q_PROPERTY(QColor formButtonText MEMBER formButtonText CONSTANT)
    Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QColor errorBoxBackground MEMBER errorBoxBackground CONSTANT)
    Q_PROPERTY(QColor errorBoxText MEMBER errorBoxText CONSTANT)
    Q_PROPERTY(QColor notVisitedTile MEMBER notVisitedTile CONSTANT)
    Q_PROPERTY(QColor notVisitedTileText MEMBER notVisitedTileText CONSTANT)
    Q_PROPERTY(QColor notAnsweredTile MEMBER notAnsweredTile CONSTANT)
    Q_PROPERTY(QColor answeredTile MEMBER answeredTile CONSTANT)
    Q_PROPERTY(QColor markedTile MEMBER markedTile CONSTANT)
    Q_PROPERTY(QColor stateTileText MEMBER stateTileText CONSTANT)

public:
    bool dark = false;
    QColor pageBackground;
    QColor topBarText;
    QColor surface;
    QColor chipBackground;
    QColor unselectedTab;
    QColor divider;
    QColor text;          // body text on the page and on surfaces
    QColor secondaryText; // small print
    QColor formAccent;    // icons, links and focus of the account forms: dark green, sage on dark pages
    QColor emphasis;      // navy for selected tabs, outlined actions and accents: a light navy on dark pages
    QColor fieldBorder;   // the outline of an input field without focus
    // The sign-in page's ground, top to bottom: cream in the light theme, the night page in the dark.
    QColor signInGroundTop;
    QColor signInGroundBottom;
    QColor signInFieldFill;    // the borderless fields on that ground
    QColor formButton;         // the main button of the account forms
    QColor formButtonText;     // its label and spinner
    QColor errorText;          // a field's message and small error lines, on the page or a surface
    QColor errorBoxBackground; // the rounded box of a failed action
    QColor errorBoxText;       // the text in that box
    // The quiz palette's tiles as the exam hall draws them: grey not visited, red not answered,
    // green answered, purple marked for review; the number on the last three in stateTileText.
    QColor notVisitedTile;
    QColor notVisitedTileText;
    QColor notAnsweredTile;
    QColor answeredTile;
    QColor markedTile;
    QColor stateTileText;
};

// The app's two themes from one recipe, and the palette and sizes every page shares.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(QColor deepNavy READ deepNavy CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor darkGreen READ darkGreen CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(int crossFadeMs READ crossFadeMs CONSTANT)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int chipRadius READ chipRadius CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(double outlinedBorderWidth READ outlinedBorderWidth CONSTANT)
    Q_PROPERTY(int messageRadius READ messageRadius CONSTANT)
    Q_PROPERTY(int topBarTitleSize READ topBarTitleSize CONSTANT)
    Q_PROPERTY(int chipLabelSize READ chipLabelSize CONSTANT)
    Q_PROPERTY(int buttonLabelSize READ buttonLabelSize CONSTANT)
    Q_PROPERTY(int bottomBarElevation READ bottomBarElevation CONSTANT)
    Q_PROPERTY(int formMaxWidth READ formMaxWidth CONSTANT)
    Q_PROPERTY(int contentMaxWidth READ contentMaxWidth CONSTANT)
    Q_PROPERTY(int sheetMaxWidth READ sheetMaxWidth CONSTANT)
    Q_PROPERTY(int wideLayoutMinWidth READ wideLayoutMinWidth CONSTANT)
    Q_PROPERTY(int messageDurationMs READ messageDurationMs CONSTANT)
    Q_PROPERTY(QColor sidebarGradientEnd READ sidebarGradientEnd CONSTANT)
    Q_PROPERTY(QColor onNavy READ onNavy CONSTANT)
    Q_PROPERTY(QColor onNavyMuted READ onNavyMuted CONSTANT)
    Q_PROPERTY(QColor onNavyHover READ onNavyHover CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(int sidebarWidth READ sidebarWidth CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(int formFieldHeight READ formFieldHeight CONSTANT)
    Q_PROPERTY(int fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(int formIconSize READ formIconSize CONSTANT)
    Q_PROPERTY(int formTextSize READ formTextSize CONSTANT)
    Q_PROPERTY(int captionSize READ captionSize CONSTANT)
    Q_PROPERTY(int cardTitleSize READ cardTitleSize CONSTANT)
    Q_PROPERTY(int bodyTextSize READ bodyTextSize CONSTANT)
    Q_PROPERTY(int smallTextSize READ smallTextSize CONSTANT)
    Q_PROPERTY(int messageMargin READ messageMargin CONSTANT)
    Q_PROPERTY(int messageAreaHeight READ messageAreaHeight CONSTANT)

public:
    enum class Brightness { Light, Dark };

    static ThemeColors base(Brightness brightness);
    static ThemeColors light() { return base(Brightness::Light); }
    static ThemeColors dark() { return base(Brightness::Dark); }
    Q_INVOKABLE ThemeColors colors(bool dark) const { return base(dark ? Brightness::Dark : Brightness::Light); }
    // A palette colour shown as text or an icon on the page or a card. On dark pages the dark
    // members of the palette give way to lighter kin that stay readable; every other colour, and
    // every colour on light pages, stays.
    static QColor tone(const QColor& colour, bool dark);
    Q_INVOKABLE QColor toned(const QColor& colour, bool dark) const { return tone(colour, dark); }
    // The text colour for a label on a solid `fill`: white, or the dark ink where white would not
    // read (orange, amber, green, the lighter subject colours).
    Q_INVOKABLE QColor inkOn(const QColor& fill) const;

    static QColor navy() { return QColor(0x1A, 0x3C, 0x8E); }
    static QColor deepNavy() { return QColor(0x0F, 0x25, 0x57); }
    static QColor orange() { return QColor(0xFF, 0x8A, 0x00); }
    static QColor red() { return QColor(0xE5, 0x48, 0x4D); }
    static QColor green() { return QColor(0x1F, 0xA3, 0x5E); }
    static QColor amber() { return QColor(0xF2, 0xB7, 0x05); }
    static QColor darkGreen() { return QColor(0x14, 0x2F, 0x29); }
    static QColor grey() { return QColor(0x6B, 0x72, 0x80); }
    static QString fontFamily() { return QStringLiteral("Inter"); }
    static QString iconFontFamily() { return QStringLiteral("Material Icons"); }

    static int crossFadeMs() { return 200; }
    static int cardRadius() { return 16; }
    static int chipRadius() { return 20; }
    static int buttonRadius() { return 14; }
    static double outlinedBorderWidth() { return 1.4; }
    static int messageRadius() { return 12; }
    static int topBarTitleSize() { return 20; }
    static int chipLabelSize() { return 12; }
    static int buttonLabelSize() { return 15; }
    static int bottomBarElevation() { return 8; }
    static int formMaxWidth() { return 420; }    // forms, dialogs and centred notes
    static int contentMaxWidth() { return 760; } // the reading column of lists and pages
    static int sheetMaxWidth() { return 560; }   // the rows of a bottom sheet
    static int wideLayoutMinWidth() { return 900; }
    static int messageDurationMs() { return 4000; }
    static QColor sidebarGradientEnd() { return QColor(0x1A, 0x2F, 0x6E); }  // the sidebar runs deepNavy, navy, this
    static QColor onNavy() { return QColor(Qt::white); }                     // text and icons on navy fills
    static QColor onNavyMuted() { return QColor::fromRgbF(1, 1, 1, 0.7f); }  // unselected sidebar entries
    static QColor onNavyHover() { return QColor::fromRgbF(1, 1, 1, 0.08f); } // hovered controls on navy
    // Behind a modal sheet or dialog in both themes: the dark style's own dimming is a white wash.
    static QColor scrim() { return QColor::fromRgbF(0, 0, 0, 0.45f); }
    static int sidebarWidth() { return 280; }
    static QColor gold() { return QColor(0xDE, 0xA3, 0x3E); } // the brand's second colour, beside dark green
    static int formFieldHeight() { return 52; }               // the account forms' fields and main button
    static int fieldRadius() { return 14; }
    static int formIconSize() { return 72; }      // the large icon over a code or recovery form
    static int formTextSize() { return 15; }      // what a form types and says
    static int captionSize() { return 13; }       // field labels, small errors and captions
    static int cardTitleSize() { return 15; }     // the title line of a list's card or tile
    static int bodyTextSize() { return 14; }      // running text on cards and centred notes
    static int smallTextSize() { return 12; }     // the detail line under a card's title, badges
    static int messageMargin() { return 24; }     // between a transient message and the window's foot
    static int messageAreaHeight() { return 80; } // a one-line transient message with its margin
};
