; The installer of Orv Items Database, made by makensis with VERSION, FOLDER (the package folder)
; and OUTFILE defined. It installs for the user alone into %LOCALAPPDATA%\Programs\Orv_db, where
; the data files beside the programs stay writable without an administrator; the uninstaller
; leaves them there.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define TITLE "Orv Items Database"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orv_db"

Name "${TITLE}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orv_db"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The programs' files, which the uninstaller removes again.
!macro ProgramFiles Action
  !insertmacro ${Action} "" Orv_db.exe
  !insertmacro ${Action} "" orv-cli.exe
  !insertmacro ${Action} "" orv-lookup.exe
  !insertmacro ${Action} "" Qt6Core.dll
  !insertmacro ${Action} "" Qt6Gui.dll
  !insertmacro ${Action} "" Qt6Widgets.dll
  !insertmacro ${Action} "" README.txt
  !insertmacro ${Action} platforms qwindows.dll
  !insertmacro ${Action} styles qwindowsvistastyle.dll
  !insertmacro ${Action} licenses LGPL-3.0-only.txt
  !insertmacro ${Action} licenses GPL-3.0-only.txt
!macroend
!macro InstallFile Subfolder Name
  SetOutPath "$INSTDIR\${Subfolder}"
  File "${FOLDER}/${Subfolder}/${Name}"
!macroend
!macro RemoveFile Subfolder Name
  Delete "$INSTDIR\${Subfolder}\${Name}"
!macroend

Section
  SetShellVarContext current
  !insertmacro ProgramFiles InstallFile
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\Orv_db.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "${TITLE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\Orv_db.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

; Orv_Item.txt, Orv_Char.txt and the files saved beside them stay, and so does the folder then.
Section "Uninstall"
  SetShellVarContext current
  !insertmacro ProgramFiles RemoveFile
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR\platforms"
  RMDir "$INSTDIR\styles"
  RMDir "$INSTDIR\licenses"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${TITLE}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
