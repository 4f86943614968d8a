; The fplogo installer, for every user of the machine: the program folder
; (default Program Files\fplogo), the shipped defaults in
; %PROGRAMDATA%\fplogo, a Start-menu shortcut and an entry in "Programs and
; Features". Silent with /S; /D=FOLDER chooses the folder.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DFILES=installed_files.nsh
;   -DDEFAULTS=fplogo-defaults.conf -DSIZE_KB=N -DOUTFILE=setup.exe
;   -DICON=fplogo.ico [-DWINDOW]
;   fplogo.nsi
; (CMakeLists.txt here does that; installed_files.nsh is program_folder.sh's.)
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

; The installer and its uninstaller wear the program's icon.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!include MUI2.nsh
!include LogicLib.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\fplogo"
!define SHORTCUT "$SMPROGRAMS\Программирование логотипа.lnk"
; The guide, as the window shows it on F1; named apart from any other
; program's guide in the same menu.
!define GUIDE_SHORTCUT "$SMPROGRAMS\Руководство — программирование логотипа.lnk"
; With the shell context "all", $APPDATA is %PROGRAMDATA%.
!define DEFAULTS_DIR "$APPDATA\fplogo"
!define DEFAULTS_FILE "$APPDATA\fplogo\fplogo-defaults.conf"
!ifdef WINDOW
  !define PROGRAM_ICON "$INSTDIR\fplogo.exe,0"
!else
  !define PROGRAM_ICON "$INSTDIR\uninstall.exe,0"
!endif

; NSIS puts the name into its own Russian sentences ("Установка …",
; "Вас приветствует мастер установки …"): a name that reads as one there, the
; version is in the branding line.
Name "fplogo — программирование логотипа"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\fplogo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "fplogo ${VERSION}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page's own title would be "Завершение работы мастера установки
; fplogo — программирование логотипа", more than its three lines hold.
!define MUI_FINISHPAGE_TITLE "Установка fplogo завершена"
!ifdef WINDOW
  ; As Windows installers do: the program started from the last page.
  !define MUI_FINISHPAGE_RUN "$INSTDIR\fplogo.exe"
  !define MUI_FINISHPAGE_RUN_TEXT "Запустить программирование логотипа"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "fplogo"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы «Программирование логотипа»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "the fplogo developers"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "Copyright (c) 2026 the fplogo developers, MIT"

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ; The MSI puts the same files into the same folder, and either would
  ; remove them from under the other: one at a time. The MSI's installation
  ; keeps its folder here.
  ReadRegStr $0 HKLM "Software\fplogo" "InstallDir"
  ${If} $0 != ""
    MessageBox MB_ICONSTOP "fplogo уже установлена из MSI в $0. Удалите её в «Программах и компонентах», затем запустите setup.exe." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section
  ; An earlier installation goes first, by its own uninstaller, so that a file
  ; it had and this version lacks is not left behind, out of every list.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !insertmacro FPLOGO_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Like a conffile: put in place once, then the administrator's.
  ${IfNot} ${FileExists} "${DEFAULTS_FILE}"
    SetOutPath "${DEFAULTS_DIR}"
    File "${DEFAULTS}"
    SetOutPath "$INSTDIR"
  ${EndIf}

!ifdef WINDOW
  CreateShortcut "${SHORTCUT}" "$INSTDIR\fplogo.exe" "" "$INSTDIR\fplogo.exe" 0
!endif
${If} ${FileExists} "$INSTDIR\guide\guide.html"
  CreateShortcut "${GUIDE_SHORTCUT}" "$INSTDIR\guide\guide.html"
${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Программирование логотипа (fplogo)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "the fplogo developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${PROGRAM_ICON}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; $0 = 1 when the files $1 and $2 hold the same bytes, else 0 (also when one
; cannot be read).
Function un.SameBytes
  StrCpy $0 0
  ClearErrors
  FileOpen $3 $1 r
  IfErrors done
  FileOpen $4 $2 r
  IfErrors close_first
  next:
    ClearErrors
    FileReadByte $3 $5
    IfErrors first_ended
    FileReadByte $4 $6
    IfErrors close
    StrCmp $5 $6 next close
  first_ended:
    ClearErrors
    FileReadByte $4 $6
    IfErrors 0 close
    StrCpy $0 1
  close:
    FileClose $4
  close_first:
    FileClose $3
  done:
FunctionEnd

Section Uninstall
  ; By name only: the folder may be one the user chose and filled.
  !insertmacro FPLOGO_REMOVE_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"
  Delete "${GUIDE_SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; The defaults go only as they were shipped; a changed file is the
  ; administrator's and stays.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\shipped-defaults.conf" "${DEFAULTS}"
  StrCpy $1 "${DEFAULTS_FILE}"
  StrCpy $2 "$PLUGINSDIR\shipped-defaults.conf"
  Call un.SameBytes
  ${If} $0 == 1
    Delete "${DEFAULTS_FILE}"
    RMDir "${DEFAULTS_DIR}"
  ${EndIf}
SectionEnd
