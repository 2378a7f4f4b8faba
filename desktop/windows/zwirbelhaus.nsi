; SPDX-License-Identifier: GPL-2.0-or-later
; The Windows installer: the program and what it loads into Program Files (or,
; without administrator rights, into the user's own programs folder), a
; Start-menu shortcut and an entry in Apps & features. The uninstaller removes
; exactly the files listed at build time and leaves the player's best list,
; which lives under HKCU\Software\Rezuvadavazez, where it is.
;
;   Zwirbelhaus-Setup.exe [/S] [/AllUsers | /CurrentUser]
;
; makensis -DVERSION=1.0.0 -DSTAGE=<folder of the program> -DFILES=<list.nsh>
;          -DUNFILES=<unlist.nsh> -DICON=<.ico> -DOUTFILE=<setup.exe> zwirbelhaus.nsi
; tools/make-installer.sh writes the two lists and calls it so.

Unicode true
; Debian's 64-bit Wine, like 64-bit Windows, starts the 64-bit stub directly.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Zwirbelhaus"
!define PUBLISHER "Rezuvadavazez"
!define EXE "zwirbelhaus.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
; /AllUsers or /CurrentUser on the command line choose, as far as the rights allow.
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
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
    !insertmacro MULTIUSER_INIT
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

Section "Zwirbelhaus"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
    ; The size in KiB, as Apps & features shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    !insertmacro UninstallEntry WriteEntry
SectionEnd

; Only what the installer put there: files the player or anyone else left in
; the folder stay, and with them the folder. The best list is not touched.
; While the game still runs, Windows keeps its files; they go at the next
; restart, and the player is told so.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir /REBOOTOK "$INSTDIR"
    !insertmacro UninstallEntry DeleteEntry
    ${If} ${RebootFlag}
        MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT} lief noch. Die letzten Dateien werden beim nächsten Neustart von Windows entfernt." /SD IDOK
    ${EndIf}
SectionEnd
