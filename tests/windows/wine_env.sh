# Sourced by the Windows tests, which run Windows programs through $ORV_WINE in the run's
# prefix (ORV_WINE, WINEPREFIX and the other variables come from ctest): skips, with status
# 77, where the cross compiler or Wine is missing. The prefix's X display, if it has one, is
# named in $ORV_WINE_DISPLAY_FILE beside it (see wine_prefix.sh).

ORV_WINE_DISPLAY_FILE=$WINEPREFIX.display
unset DISPLAY
if [[ -f $ORV_WINE_DISPLAY_FILE ]]; then
    read -r orv_wine_display _ <"$ORV_WINE_DISPLAY_FILE"
    export DISPLAY=:$orv_wine_display
fi

skip_without_wine() {
    if [[ -z ${ORV_MINGW_CXX:-} || $ORV_MINGW_CXX == *NOTFOUND ]]; then
        echo "SKIPPED: no MinGW-w64 cross compiler (Debian package g++-mingw-w64-x86-64-posix)"
        exit 77
    fi
    if [[ -z ${ORV_WINE:-} || $ORV_WINE == *NOTFOUND || $ORV_WINESERVER == *NOTFOUND ]]; then
        echo "SKIPPED: no Wine to run the Windows programs (Debian package wine64)"
        exit 77
    fi
}

# For the tests of the window: the Qt for MinGW it is built with, the display and xdotool.
skip_without_window() {
    skip_without_wine
    if [[ ! -f $1 ]]; then
        echo "SKIPPED: no Orv_db.exe: no Qt for MinGW (bash scripts/install-deps.sh windows builds it)"
        exit 77
    fi
    if [[ -z ${DISPLAY:-} ]]; then
        echo "SKIPPED: no X display for the window (Debian package xvfb)"
        exit 77
    fi
    if [[ -z ${ORV_XDOTOOL:-} || $ORV_XDOTOOL == *NOTFOUND ]]; then
        echo "SKIPPED: no xdotool to close the window as a user would (Debian package xdotool)"
        exit 77
    fi
}
