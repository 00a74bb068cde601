# Writes the About dialog's legal page: one card per shipped library with the
# text of its licence file. Called as
#   cmake -DOUT=<legal.html> -DFILES=<name=path;...> -P legal.cmake
set(cards "")
set(missing "")
foreach(entry ${FILES})
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 path)
  if(NOT EXISTS "${path}")
    list(APPEND missing "${name}")
    continue()
  endif()
  file(READ "${path}" text)
  # Licence texts are shown as text, never as markup.
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(APPEND cards "<div class=\"card\">\n<h2>${name}</h2>\n<p class=\"path\">${path}</p>\n<pre>${text}</pre>\n</div>\n")
endforeach()
set(note "")
if(missing)
  list(JOIN missing ", " missing)
  set(note "<p class=\"note\">No licence file was found for: ${missing}.</p>\n")
endif()
file(WRITE "${OUT}" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Legal</title>
<style>
body { font-family: sans-serif; margin: 16px; }
.card { border: 1px solid #c8cdd2; border-radius: 6px; padding: 8px 16px; margin: 12px 0; }
.path { color: #6a737d; font-size: 12px; }
pre { white-space: pre-wrap; font-size: 11px; }
</style>
</head>
<body>
<h1>Legal</h1>
<p>Vistrel is built on the following libraries and ships the following fonts and web libraries; their licences follow.</p>
${cards}${note}</body>
</html>
")
