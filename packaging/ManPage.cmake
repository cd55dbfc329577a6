# Writes the manual page of tarvik-cli from the program's own --help text, so that the two never
# drift apart.
#   cmake -DCLI=path/to/tarvik-cli -DVERSION=x.y.z -DOUT=tarvik-cli.1 -P ManPage.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${status}")
endif()
# Roff: backslashes and minus signs escaped, no line starting with a control character.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUT} ".TH TARVIK\\-CLI 1 \"December 2026\" \"Tarvik ${VERSION}\" \"User Commands\"
.SH NAME
tarvik\\-cli \\- the commands of the Powerball tip generator without a window
.SH SYNOPSIS
.B tarvik\\-cli
[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR]
.SH DESCRIPTION
.B tarvik\\-cli
runs the commands of
.BR tarvik (1)
without a display, on the same program folder and settings store.
It is meant for automation and measurement.
Dates are written YYYY\\-MM\\-DD.
.SH USAGE
.nf
${help}.fi
.SH EXIT STATUS
0 on success, 1 when a command fails (a file that cannot be read, a rejected import line),
2 on bad usage.
.SH FILES
.TP
.I ~/.local/share/Velmora/Tarvik/
The program folder of an installed program (draw history, ticket files, reports), seeded from
.I /usr/share/tarvik/
on the first start.
.TP
.I ~/.config/Velmora/Tarvik.conf
The settings shared with the window.
.SH EXAMPLES
.nf
tarvik\\-cli export\\-csv draws.csv
tarvik\\-cli \\-\\-end 2013\\-06\\-06 stats distribution
tarvik\\-cli compute \\-\\-seed 42
.fi
.SH SEE ALSO
.BR tarvik (1)
")
