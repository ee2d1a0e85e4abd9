# SPDX-License-Identifier: MIT
# The hardening of Debian's own builds (dpkg-buildflags with hardening=+all): fortified libc
# calls, stack protector, format checks, position-independent executables, and a read-only
# relocation table bound at start-up (relro, bindnow). On in every build type but Debug, whose
# unoptimised code cannot be fortified and whose sanitizers do their own checking; the sanitizer
# build goes without it for the same reason.
if(NOT GRIDVANE_SANITIZE)
  set(GV_HARDENED $<NOT:$<CONFIG:Debug>>)
  add_compile_options(
    $<${GV_HARDENED}:-U_FORTIFY_SOURCE>
    $<${GV_HARDENED}:-D_FORTIFY_SOURCE=2>
    $<${GV_HARDENED}:-fstack-protector-strong>
    $<${GV_HARDENED}:-Wformat>
    $<${GV_HARDENED}:-Werror=format-security>
    $<${GV_HARDENED}:-fPIE>)
  add_link_options(
    $<${GV_HARDENED}:-pie>
    $<${GV_HARDENED}:LINKER:-z,relro>
    $<${GV_HARDENED}:LINKER:-z,now>)
endif()
