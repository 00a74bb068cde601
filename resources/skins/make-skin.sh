#!/bin/sh
# Writes one built-in skin document: make-skin.sh <out-dir> <title> <accent> <vr:0|1>
# The designs share one structure (navigation bar, node title, thumbnail
# cloner, map, hotspot templates) and differ in colour and name.
set -e
out=$1; title=$2; accent=$3; vr=$4
mkdir -p "$out"
el() { # type id x y w h [extra xml]
  printf '<element><type>%s</type><id>%s</id><x>%s</x><y>%s</y><width>%s</width><height>%s</height><visible>1</visible>%s' "$1" "$2" "$3" "$4" "$5" "$6" "$7"
}
end() { printf '</element>'; }
act() { # source type [value]
  printf '<action><source>%s</source><type>%s</type><actionvalue>%s</actionvalue></action>' "$1" "$2" "$3"
}
icon() { # name path-data: a white line drawing on the skin's accent
  cat > "$out/$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"><path d="$2" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/></svg>
SVG
}
icon left "M19 8 L11 16 L19 24"
icon right "M13 8 L21 16 L13 24"
icon up "M8 19 L16 11 L24 19"
icon down "M8 13 L16 21 L24 13"
icon zoomin "M16 8 V24 M8 16 H24"
icon zoomout "M8 16 H24"
icon previous "M21 8 L13 16 L21 24 M11 8 V24"
icon next "M11 8 L19 16 L11 24 M21 8 V24"
icon fullscreen "M6 12 V6 H12 M20 6 H26 V12 M26 20 V26 H20 M12 26 H6 V20"
icon open "M16 6 V26 M6 16 H26"
icon close "M9 9 L23 23 M23 9 L9 23"
icon hotspot "M16 4 A12 12 0 1 1 15.9 4 Z M16 11 V21 M11 16 H21"
{
  printf "<?xml version='1.0' encoding='utf-8'?>\n<skin><width>640</width><height>480</height><grid>1</grid><version>6</version><elements>"
  if [ "$vr" = 1 ]; then
    el svg _open_skin 10 10 64 64 "<handcursor>1</handcursor><image>open.svg</image>"; end
    el svg _close_skin 80 10 64 64 "<handcursor>1</handcursor><image>close.svg</image>"; end
    el text node_title 10 80 300 32 "<backgroundcolor>$accent</backgroundcolor><textcolor>#ffffff</textcolor><text>\$(ut)</text>"; end
  else
    # Anchored to the window's edges: an anchored element's offsets count from its anchor
    # (7 = bottom centre, 2 = top right), so the bars stay in place at any window size.
    el container navigation 0 10 620 50 "<anchor>7</anchor>"
      el rectangle navigation_bg 0 0 620 50 "<backgroundcolor>$accent</backgroundcolor><borderradius>8</borderradius><borderwidth>0</borderwidth>"; end
      for b in left:10:panleft:10 right:60:panright:10 up:110:tiltup:10 down:160:tiltdown:10 \
          zoomin:210:zoomin:10 zoomout:260:zoomout:10 previous:330:gotonext:'{$(prev)}' \
          next:380:gotonext:'{$(next)}' fullscreen:570:togglefullscreen:; do
        IFS=: read name x type value <<ROW
$b
ROW
        el svg "button_$name" "$x" 5 40 40 "<handcursor>1</handcursor><image>$name.svg</image>$(act click "$type" "$value")"; end
      done
    end
    el text node_title 10 10 400 32 "<backgroundcolor>$accent</backgroundcolor><borderradius>6</borderradius><borderwidth>0</borderwidth><textcolor>#ffffff</textcolor><text>\$(ut)</text>"; end
    # One picture per node above the navigation bar; a click opens its node.
    el scrollarea thumbnails 0 70 620 100 "<anchor>7</anchor><backgroundcolor>#000000,96</backgroundcolor><borderradius>8</borderradius><borderwidth>0</borderwidth>"
      el cloner thumbnail_cloner 0 0 110 100 ""
        el nodeimage thumbnail_image 5 10 100 80 "<handcursor>1</handcursor><borderwidth>2</borderwidth><bordercolor>#ffffff</bordercolor>$(act click gotonext '$(hu)')"; end
      end
    end
    # Whatever the tour's first web map is: the output puts its id in.
    el map map 10 10 160 160 "<anchor>2</anchor><borderwidth>0</borderwidth><mapid>_firstmap</mapid>"; end
    for h in ht_url ht_node ht_detail ht_image ht_info ht_video ht_video_file ht_video_url ht_video_youtube ht_video_vimeo ht_pdf; do
      # A node link opens its node on a click; the other kinds are the skin author's to wire.
      link=""
      [ "$h" = ht_node ] && link=$(act click gotonext '$(hu)')
      el hotspot "$h" 0 0 0 0 "<handcursor>1</handcursor>$link"
        el svg "${h}_icon" -16 -16 32 32 "<image>hotspot.svg</image>"; end
        el text "${h}_title" -60 20 120 20 "<backgroundcolor>$accent</backgroundcolor><borderwidth>0</borderwidth><textcolor>#ffffff</textcolor><text>\$(hs)</text>"; end
      end
    done
  fi
  printf "</elements></skin>\n"
} > "$out/skin.xml"
printf '{"title":"%s"}\n' "$title" > "$out/info.json"
