import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Confirms the e-mailed code, which also signs the new user in; the shell then takes the
// whole stack.
CenteredFormPage {
    id: page
    objectName: "verifyCodeScreen"

    property string email
    property bool emailSent: true
    readonly property VerifyCodeModel form: model

    VerifyCodeModel {
        id: model
        email: page.email
        emailSent: page.emailSent
        onVerified: {
            if (page.isShown())
                Navigation.replaceAll(Navigation.Shell)
        }
        // The root shows it at the window's foot, clear of the form.
        onMessage: (text) => {
            if (page.isShown())
                AppMessages.show(text)
        }
    }

    header: PageTopBar {
        title: qsTr("Verify Your Email")
        showBack: true
        onBackClicked: page.goBack()
    }

    CodeEntryHeader {
        Layout.fillWidth: true
        icon: "mark_email_read"
        introLine: model.introLine
        email: page.email
    }
    FormErrorBox {
        Layout.fillWidth: true
        text: model.error
    }
    CodeField {
        objectName: "verifyCode"
        Layout.fillWidth: true
        onTextEdited: model.code = text
        onAccepted: model.runVerify()
    }
    BusyButton {
        objectName: "verifyButton"
        Layout.fillWidth: true
        text: qsTr("VERIFY")
        busy: model.verifying
        onClicked: model.runVerify()
    }
    TextLink {
        objectName: "resendCodeLink"
        Layout.alignment: Qt.AlignHCenter
        text: model.resending ? qsTr("Sending…") : qsTr("Resend code")
        enabled: !model.resending
        onClicked: model.runResend()
    }
}
