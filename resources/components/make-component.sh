#!/bin/sh
# Writes one built-in skin component's folder (its skin XML and info document; the
# build adds the preview): make-component.sh <out-dir> <kind>
# Components carry no pictures of their own, so they drop into any skin unchanged.
set -e
out=$1; kind=$2
mkdir -p "$out"
el() { # type id x y w h [extra xml]
  printf '<element><type>%s</type><id>%s</id><x>%s</x><y>%s</y><width>%s</width><height>%s</height><visible>1</visible>%s' "$1" "$2" "$3" "$4" "$5" "$6" "$7"
}
end() { printf '</element>'; }
act() { printf '<action><source>%s</source><type>%s</type><actionvalue>%s</actionvalue></action>' "$1" "$2" "$3"; }
label() { # id x y w h text action-type action-value
  el text "$1" "$2" "$3" "$4" "$5" "<handcursor>1</handcursor><backgroundcolor>#24618f</backgroundcolor><textcolor>#ffffff</textcolor><text>$6</text>$(act click "$7" "$8")"; end
}
case $kind in
  title)
    title="Node Title"
    description="The current node's title on a dark band."
    body=$(el text node_title 0 0 320 32 "<backgroundcolor>#1f2429</backgroundcolor><textcolor>#ffffff</textcolor><text>\$(ut)</text>"; end) ;;
  navigation)
    title="Navigation Buttons"
    description="Text buttons that turn and zoom the view and step through the nodes."
    body=$(el container navigation 0 0 330 40 ""
      label nav_left 0 0 40 40 "&#x2190;" panleft 10
      label nav_right 45 0 40 40 "&#x2192;" panright 10
      label nav_up 90 0 40 40 "&#x2191;" tiltup 10
      label nav_down 135 0 40 40 "&#x2193;" tiltdown 10
      label nav_zoomin 180 0 40 40 "+" zoomin 10
      label nav_zoomout 225 0 40 40 "&#x2212;" zoomout 10
      label nav_next 290 0 40 40 "&#x25B6;" gotonext '{$(next)}'
      end) ;;
  thumbnails)
    title="Thumbnail Strip"
    description="A scrolling strip with one picture and title for every node; a click opens the node."
    body=$(el scrollarea thumbnail_strip 0 0 440 100 ""
      el cloner thumbnail_list 0 0 110 90 ""
        el nodeimage thumbnail_picture 5 5 100 62 "$(act click gotonext '$(hu)')"; end
        el text thumbnail_title 5 68 100 20 "<backgroundcolor>#1f2429</backgroundcolor><textcolor>#ffffff</textcolor><text>\$(hs)</text>"; end
      end
    end) ;;
  *) echo "unknown component $kind" >&2; exit 2 ;;
esac
{
  printf "<?xml version='1.0' encoding='utf-8'?>\n<skin><width>640</width><height>480</height><version>6</version><elements>"
  printf '%s' "$body"
  printf "</elements></skin>\n"
} > "$out/component.xml"
printf "<?xml version='1.0' encoding='utf-8'?>\n<componentinfo>\n  <title>%s</title>\n  <author>Larkwood Software</author>\n  <version>3</version>\n  <copyright>Free for any use</copyright>\n  <description>%s</description>\n  <tags>built-in</tags>\n</componentinfo>\n" "$title" "$description" > "$out/info.xml"
