import QtQuick
import QtQuick.Controls
import Veltrasa

// The first page of every run: the brand plays in while the saved session is restored, then
// the page gives the whole stack to the sign-in page or the main shell and never comes back.
Page {
    id: splash
    objectName: "splashScreen"

    // One run of the brand timeline, 0 to 1.
    property real progress: 0

    function leave(signedIn) {
        if (splash.StackView.status !== StackView.Active)
            return
        Navigation.replaceAll(signedIn ? Navigation.Shell : Navigation.SignIn)
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 1400
    }

    SplashModel {
        id: model
        onDecided: (signedIn) => splash.leave(signedIn)
    }
    Component.onCompleted: model.runDecide()

    EasedInterval { id: logoScale; begin: 0.0; end: 0.65; curve: EasedInterval.ElasticOut; progress: splash.progress }
    EasedInterval { id: logoFade; begin: 0.0; end: 0.35; curve: EasedInterval.EaseOut; progress: splash.progress }
    EasedInterval { id: titleSlide; begin: 0.30; end: 0.75; curve: EasedInterval.EaseOutCubic; progress: splash.progress }
    EasedInterval { id: titleFade; begin: 0.30; end: 0.75; curve: EasedInterval.EaseOut; progress: splash.progress }
    EasedInterval { id: taglineFade; begin: 0.50; end: 0.90; curve: EasedInterval.EaseOut; progress: splash.progress }
    EasedInterval { id: loaderFade; begin: 0.70; end: 1.0; curve: EasedInterval.EaseOut; progress: splash.progress }

    CreamBackdrop {
        anchors.fill: parent
        diagonal: true
        symbolCount: 22
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        // All of it starts transparent: hidden until the brand starts to play, the first frame of the
        // app draws only the ground and does not wait for the logo's canvas or the title's glyphs.
        visible: splash.progress > 0

        AppLogoMark {
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 100
            opacity: logoFade.value
            scale: logoScale.value
        }
        Item { width: 1; height: 22 }
        Label {
            id: title
            objectName: "splashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("JEE")
            textFormat: Text.PlainText
            font.pixelSize: 48
            font.weight: Font.Black
            color: AppTheme.darkGreen
            opacity: titleFade.value
            transform: Translate { y: (1 - titleSlide.value) * 0.3 * title.height }
        }
        Item { width: 1; height: 10 }
        Label {
            objectName: "splashTagline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("VELTRASA")
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.Bold
            font.letterSpacing: 6
            color: AppTheme.gold
            opacity: taglineFade.value
        }
        Item { width: 1; height: 44 }
        PulseLoader {
            objectName: "splashLoader"
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: loaderFade.value
        }
    }
}
