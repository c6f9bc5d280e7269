# Reads the summary and the description of an AppStream metainfo file as a package's plain text.

# Lines of a package description stay within this width; the packaging tools warn past 80.
set(SUMWRIGHT_DESCRIPTION_WIDTH 72)

# The names of the XML escapes ("&NAME;") metainfo text may hold, each followed by its
# character; "amp" last, so that "&amp;lt;" stays "&lt;".
set(SUMWRIGHT_XML_ENTITIES lt "<" gt ">" quot "\"" apos "'" amp "&")

function(sumwright_xml_text xml out)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${xml}")
  string(STRIP "${text}" text)
  set(entities ${SUMWRIGHT_XML_ENTITIES})
  while(entities)
    list(POP_FRONT entities name character)
    string(REPLACE "&${name};" "${character}" text "${text}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# sumwright_wrap(TEXT FIRST REST OUT): TEXT in lines of the width, the first after the prefix
# FIRST, the others after REST.
function(sumwright_wrap text first rest out)
  # The words become a list: a ";" of the text, which would split one, is held as a control
  # character until the lines are made.
  string(ASCII 31 held)
  string(REPLACE ";" "${held}" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(lines)
  set(line "${first}")
  set(empty TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(empty)
      string(APPEND line "${word}")
      set(empty FALSE)
    elseif(length GREATER SUMWRIGHT_DESCRIPTION_WIDTH)
      string(APPEND lines "${line}\n")
      set(line "${rest}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(REPLACE "${held}" ";" lines "${lines}${line}\n")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# sumwright_metainfo_description(FILE SUMMARY_VAR DESCRIPTION_VAR): paragraphs become paragraphs
# separated by an empty line; list items become indented "*" lines, which package tools show
# as written.
function(sumwright_metainfo_description file summary_var description_var)
  file(READ ${file} xml)
  # An edit of the metainfo reaches the package's text at the next build.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  if(NOT xml MATCHES "<summary>([^<]*)</summary>")
    message(FATAL_ERROR "${file} has no <summary>")
  endif()
  sumwright_xml_text("${CMAKE_MATCH_1}" summary)
  if(NOT xml MATCHES "<description>(.*)</description>")
    message(FATAL_ERROR "${file} has no <description>")
  endif()
  # The description's elements become a list, with a ";" held as in sumwright_wrap.
  string(ASCII 31 held)
  string(REPLACE ";" "${held}" body "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "<(p|li)>[^<]*</(p|li)>" elements "${body}")
  set(description)
  set(in_list FALSE)
  foreach(element IN LISTS elements)
    string(REGEX MATCH "^<(p|li)>([^<]*)<" _ "${element}")
    set(kind ${CMAKE_MATCH_1})
    string(REPLACE "${held}" ";" text "${CMAKE_MATCH_2}")
    sumwright_xml_text("${text}" text)
    if(description AND (kind STREQUAL "p" OR NOT in_list))
      string(APPEND description "\n")
    endif()
    if(kind STREQUAL "p")
      sumwright_wrap("${text}" "" "" lines)
      set(in_list FALSE)
    else()
      sumwright_wrap("${text}" " * " "   " lines)
      set(in_list TRUE)
    endif()
    string(APPEND description "${lines}")
  endforeach()
  set(${summary_var} "${summary}" PARENT_SCOPE)
  set(${description_var} "${description}" PARENT_SCOPE)
endfunction()
