; SPDX-License-Identifier: GPL-2.0-or-later
; The Windows installer: the program and what it loads into Program Files (or,
; without administrator rights, into the user's own programs folder), a
; Start-menu folder with the game's four ways to start and an entry in Apps &
; features. The uninstaller removes exactly the files listed at build time and
; leaves the player's best list, which lives under HKCU\Software\Rezuvadavazez,
; where it is.
;
;   Zwirbelhaus-Setup.exe [/S] [/AllUsers | /CurrentUser] [/D=FOLDER]
;
; Exit codes: 0 installed; 1 cancelled by the user; 2 not installed (the game
; was running, or a file could not be written).
;
; makensis -DVERSION=1.0.0 -DSTAGE=<folder of the program> -DFILES=<list.nsh>
;          -DUNFILES=<unlist.nsh> -DSIZE_KB=<size> -DICON=<.ico>
;          -DOUTFILE=<setup.exe> zwirbelhaus.nsi
; tools/make-installer.sh writes the two lists, adds up the size and calls it so.

Unicode true
; Debian's 64-bit Wine, like 64-bit Windows, starts the 64-bit stub directly.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Zwirbelhaus"
!define PUBLISHER "Rezuvadavazez"
!define EXE "zwirbelhaus.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The game holds this mutex while it runs, one per user session.
!define GAME_MUTEX "Local\de.rezuvadavazez.Zwirbelhaus"
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
; /AllUsers or /CurrentUser on the command line choose, as far as the rights allow.
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ManifestDPIAware true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} installieren"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "GPL-2.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
    ; /D= has set $INSTDIR before this runs; the install mode would overwrite it.
    StrCpy $R0 $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $R0 != ""
        StrCpy $INSTDIR $R0
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    ; An installation for one user is removed as such, also by an administrator.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        Call un.MultiUser.InstallMode.CurrentUser
    ${EndIf}
FunctionEnd

; The entry in Apps & features goes where the installation went: the machine's
; list for all users, the user's own list otherwise.
!macro UninstallEntry WRITE
    ${If} $MultiUser.InstallMode == "AllUsers"
        SetRegView 64
        !insertmacro ${WRITE} HKLM
    ${Else}
        !insertmacro ${WRITE} HKCU
    ${EndIf}
!macroend

!macro WriteEntry ROOT
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "EstimatedSize" $0
!macroend

!macro DeleteEntry ROOT
    DeleteRegKey ${ROOT} "${UNINSTALL_KEY}"
!macroend

; The Start-menu folder: the game, and the ways to start it that the Linux menu
; entry offers as actions.
!define MENU "$SMPROGRAMS\${PRODUCT}"
!macro Shortcut NAME ARGUMENTS
    CreateShortcut "${MENU}\${NAME}.lnk" "$INSTDIR\${EXE}" "${ARGUMENTS}" "$INSTDIR\${EXE}" 0
!macroend
!macro Shortcuts
    CreateDirectory "${MENU}"
    !insertmacro Shortcut "${PRODUCT}" ""
    !insertmacro Shortcut "${PRODUCT} vorlesen" "--vorlesen"
    !insertmacro Shortcut "${PRODUCT} mit einer Taste" "--scannen"
    !insertmacro Shortcut "${PRODUCT} Einstellungen" "--einstellungen"
!macroend
!macro un.Shortcuts
    Delete "${MENU}\${PRODUCT}.lnk"
    Delete "${MENU}\${PRODUCT} vorlesen.lnk"
    Delete "${MENU}\${PRODUCT} mit einer Taste.lnk"
    Delete "${MENU}\${PRODUCT} Einstellungen.lnk"
    RMDir "${MENU}"
!macroend

; Windows keeps the files of a running game: the installer would replace none
; of them and still register the new version. So the player is asked to end
; it first; a silent installation fails instead.
Function WaitForGameToEnd
    ${Do}
        System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${GAME_MUTEX}") p .r0 ?e'
        Pop $1
        ; A mutex we may not open is there all the same.
        ${If} $0 P= 0
        ${AndIf} $1 != ${ERROR_ACCESS_DENIED}
            Return
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} läuft noch. Bitte beenden Sie das Spiel und klicken Sie dann auf Wiederholen." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Abort
        retry:
    ${Loop}
FunctionEnd

Section "Zwirbelhaus"
    Call WaitForGameToEnd
    ; A file that cannot be written stops the installation (Retry or Cancel;
    ; Cancel when silent) rather than being skipped.
    AllowSkipFiles off
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; Earlier versions put the one shortcut straight into the Start menu.
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !insertmacro Shortcuts
    ; Registered last: only a version whose files are all in place.
    StrCpy $0 ${SIZE_KB}
    !insertmacro UninstallEntry WriteEntry
SectionEnd

!macro RemoveFolderNow FOLDER
    RMDir "${FOLDER}"
!macroend
!macro RemoveFolderAtRestart FOLDER
    RMDir /REBOOTOK "${FOLDER}"
!macroend

; Only what the installer put there: files the player or anyone else left in
; the folder stay, and with them the folder. The best list is not touched.
; While the game still runs, Windows keeps its files; they go at the next
; restart, with the folders that held them, and the player is told so.
Section "Uninstall"
    !insertmacro un.Shortcuts
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; The flag says a file of ours was left to the restart. A folder is
    ; only handed to the restart with it: one that keeps files of the
    ; player's is never emptied then, and must not make the player wait.
    ${If} ${RebootFlag}
        !insertmacro ForEachFolder RemoveFolderAtRestart
        RMDir /REBOOTOK "$INSTDIR"
    ${Else}
        !insertmacro ForEachFolder RemoveFolderNow
        RMDir "$INSTDIR"
    ${EndIf}
    !insertmacro UninstallEntry DeleteEntry
    ${If} ${RebootFlag}
        MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT} lief noch. Die letzten Dateien werden beim nächsten Neustart von Windows entfernt." /SD IDOK
    ${EndIf}
SectionEnd
