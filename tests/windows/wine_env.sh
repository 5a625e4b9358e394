# Sourced by the Windows tests, which run Windows programs through $ORV_WINE in the run's
# prefix (ORV_WINE, WINEPREFIX and the other variables come from ctest): skips, with status
# 77, where the cross compiler or Wine is missing.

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
