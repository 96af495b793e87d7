import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Sign-in with e-mail and password; the way to sign-up and to password recovery.
CenteredFormPage {
    id: page
    objectName: "loginScreen"

    // The entrance timeline, 0 to 1 over 900 ms.
    property real progress: 0
    readonly property LoginModel form: model

    function openOnTop(target, properties) {
        if (page.isShown())
            Navigation.push(target, properties ?? {})
    }

    LoginModel {
        id: model
        onSignedIn: {
            if (page.isShown())
                Navigation.replaceCurrent(Navigation.Shell)
        }
    }

    NumberAnimation on progress { from: 0; to: 1; duration: 900 }
    EasedInterval { id: markPop; begin: 0.0; end: 0.6; curve: EasedInterval.ElasticOut; progress: page.progress }
    EasedInterval { id: columnFade; begin: 0.15; end: 0.8; curve: EasedInterval.EaseOut; progress: page.progress }
    EasedInterval { id: columnRise; begin: 0.15; end: 0.8; curve: EasedInterval.EaseOutCubic; progress: page.progress }

    background: CreamBackdrop {
        symbolCount: 18
        topColor: Theme.signInGroundTop
        bottomColor: Theme.signInGroundBottom
    }
    column.opacity: columnFade.value
    column.transform: Translate { y: (1 - columnRise.value) * 0.08 * page.column.height }

    AppLogoMark {
        objectName: "loginLogo"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        size: 72
        scale: markPop.value
    }
    Column {
        Layout.alignment: Qt.AlignHCenter
        spacing: 2
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("JEE")
            textFormat: Text.PlainText
            font.pixelSize: 36
            font.weight: Font.Black
            color: Theme.formAccent
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("VELTRASA")
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            font.letterSpacing: 5
            color: AppTheme.gold
        }
    }
    SubjectBadgesRow {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        progress: page.progress
    }

    AuthTextField {
        id: emailField
        objectName: "loginEmail"
        Layout.fillWidth: true
        label: qsTr("Email")
        hint: qsTr("you@example.com")
        message: model.emailMessage
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        input.onTextEdited: model.email = input.text
        onAccepted: passwordField.input.forceActiveFocus()
    }
    AuthTextField {
        id: passwordField
        objectName: "loginPassword"
        Layout.fillWidth: true
        label: qsTr("Password")
        hint: qsTr("Enter your password")
        message: model.passwordMessage
        secret: true
        obscured: model.obscured
        input.onTextEdited: model.password = input.text
        onObscuredToggled: model.obscured = !model.obscured
        onAccepted: model.runLogin()
    }
    TextLink {
        objectName: "forgotPasswordLink"
        Layout.alignment: Qt.AlignRight
        text: qsTr("Forgot password?")
        onClicked: page.openOnTop(Navigation.ForgotPassword)
    }
    FormErrorBox {
        Layout.fillWidth: true
        text: model.error
        // An account that was never confirmed: its code can still be entered, or a new one asked for.
        actionText: model.unverifiedEmail.length > 0 ? qsTr("Verify your email") : ""
        onActionClicked: page.openOnTop(Navigation.VerifyCode, { email: model.unverifiedEmail, emailSent: true })
    }
    BusyButton {
        objectName: "loginButton"
        Layout.fillWidth: true
        text: qsTr("LOG IN")
        busy: model.busy
        onClicked: model.runLogin()
    }
    TextLink {
        objectName: "createAccountLink"
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("New here? Create an account")
        onClicked: page.openOnTop(Navigation.SignUp)
    }
}
